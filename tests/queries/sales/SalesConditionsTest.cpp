// The two sales condition dialogs, each answered as the user fills it behind its menu item: every
// field and mode against the rows the window then shows and the summary it prints. Clients,
// salesmen, storages and suppliers are matched by code only in the sales dialog and also by the
// client's name in the performance dialog; typed text is matched literally; a category takes its
// sub-categories only; the whole-days period keeps a sale with a time of day on its last day and
// the range form leaves it out.

#include "framework/categories/uClientSort.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "platform/ui/DateEdit.h"
#include "queries/sales/uOutCondOpra.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGoodsDlt.h"
#include "queries/sales/uQryOutOperationerSale.h"
#include "tests/queries/support/SalesWindowFixture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using queries::TFrmOutCondDlt;
using queries::TFrmOutCondOper;

namespace {

// Fills the two sales condition dialogs in the ways a user can and checks which bills or lines the
// window behind each then lists, together with its caption. The cases are tables of small fill
// functions: a menu item opens the dialog, the function types, picks or switches modes, pressItem
// confirms, and the rows are compared in order. Answers for pickers are queued before the button
// that opens the picker is clicked. Cases run one after another on the same window, so they also
// show that nothing is carried over from the previous condition.
class SalesConditionsTest : public test::SalesWindowFixture {};

struct LineCase {
    const char* what;
    // Left empty, it means the dialog is confirmed as it opens. It receives the test as well as
    // the dialog, because the picker answers are queued on the test.
    std::function<void(SalesConditionsTest&, TFrmOutCondDlt&)> fill;
    QStringList lines; // "<last digit of the bill number>:<goods>"
    const char* caption;
};

void choose(QButtonGroup* group, int id)
{
    // click() is used since setChecked() does not emit clicked, and a mode switch should run as it
    // does for a user. The id has to belong to the group, as button() returns null for an unknown
    // one.
    group->button(id)->click();
}

} // namespace

// Rows and caption are checked together because they can differ: a picked client is matched by
// code while the caption shows the name, and supplier, model and standard select rows without
// adding a piece to the caption.
TEST_F(SalesConditionsTest, EachFieldOfTheSalesDialogSelectsItsLines)
{
    using T = SalesConditionsTest;
    using D = TFrmOutCondDlt;
    // In date order, which is why bills 5 and 6 come before bill 3. Bill 4 falls in February and
    // shows up, at the front, once the start date is moved back.
    const QStringList march = {"1:G1", "1:G2", "2:G1", "2:G3", "5:G2", "6:G2", "6:G3", "3:G4", "3:G12"};
    const LineCase cases[] = {
        {"nothing filled: the business month up to the business date", {}, march, ""},
        {"from the first of February", [](T&, D& d) { d.DateFrom->setDate(QDate(2024, 2, 1)); },
         QStringList{"4:G1"} + march, ""},
        {"a part of a bill number", [](T&, D& d) { d.EditBillNo->setText("0003"); }, {"3:G4", "3:G12"}, "单号:0003  "},
        {"a client code typed in another case", [](T&, D& d) { d.EditClient->setText("c2"); }, {"2:G1", "2:G3"},
         "客户:c2  "},
        {"a client's name typed finds nothing", [](T&, D& d) { d.EditClient->setText(QStringLiteral("客户乙")); }, {},
         "客户:客户乙  "},
        {"a client picked shows its name and keeps its code",
         [](T& t, D& d) {
             // The same kind of text typed by hand, 客户乙 in the case above, finds nothing. Rows
             // found here therefore prove that the code C1 was kept behind the displayed name.
             t.answerPick<framework::TFrmFindClient>("C1", "客户甲");
             d.SpeedButton1->click();
         },
         {"1:G1", "1:G2", "6:G2", "6:G3"}, "客户:客户甲  "},
        {"a client picked, then one more letter typed: the code goes",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindClient>("C1", "客户甲");
             d.SpeedButton1->click();
             // Moves the cursor to the end without selecting, so the letter is added to the name
             // and does not replace it. The edited text is then taken as a code, and no client has
             // the code 客户甲x.
             d.EditClient->end(false);
             T::type(d.EditClient, "x");
         },
         {}, "客户:客户甲x  "},
        {"a client category with its sub-categories",
         [](T& t, D& d) {
             // The mode comes first because it decides what SpeedButton1 opens: the category tree
             // here, the client list in code mode.
             choose(d.Rg2, D::ClientByCategory);
             t.answerCategory<framework::TFrmClientSort>("01");
             d.SpeedButton1->click();
         },
         {"1:G1", "1:G2", "2:G1", "2:G3", "6:G2", "6:G3"}, "客户:华东  "},
        {"a switch of the client mode keeps the text and the code",
         [](T& t, D& d) {
             // As this name would not match as a code, the rows of bill 3 at the end show that C3
             // survived the switch there and back.
             t.answerPick<framework::TFrmFindClient>("C3", "O'Neil商店");
             d.SpeedButton1->click();
             choose(d.Rg2, D::ClientByCategory);
             EXPECT_EQ(d.EditClient->text(), QStringLiteral("O'Neil商店"));
             choose(d.Rg2, D::ClientByCode);
         },
         {"3:G4", "3:G12"}, "客户:O'Neil商店  "},
        {"a goods code matches anywhere inside the code", [](T&, D& d) { d.EditGoods->setText("G1"); },
         {"1:G1", "2:G1", "3:G12"}, "商品:G1  "},
        {"a goods code equal to a barcode", [](T&, D& d) { d.EditGoods->setText("690003"); }, {"2:G3", "6:G3"},
         "商品:690003  "},
        {"a goods code picked shows the code",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindGoods>("G2", "螺母");
             d.SpeedButton2->click();
             // Unlike the client field, the goods field shows the picked code and not the name 螺母,
             // so the text can serve as the condition itself.
             EXPECT_EQ(d.EditGoods->text(), "G2");
         },
         {"1:G2", "5:G2", "6:G2"}, "商品:G2  "},
        {"a goods name by name mode",
         [](T&, D& d) {
             choose(d.Rg1, D::GoodsByName);
             d.EditGoods->setText(QStringLiteral("螺"));
         },
         {"1:G1", "1:G2", "2:G1", "5:G2", "6:G2"}, "商品:螺  "},
        {"a percent sign is no wildcard",
         [](T&, D& d) {
             // Taken as a wildcard, the sign would let through the other goods of March too; taken
             // literally, it leaves G4.
             choose(d.Rg1, D::GoodsByName);
             d.EditGoods->setText("%");
         },
         {"3:G4"}, "商品:%  "},
        {"an underscore is no wildcard",
         [](T&, D& d) {
             // The same for the single-character wildcard, which would match a name of any length
             // from one character up.
             choose(d.Rg1, D::GoodsByName);
             d.EditGoods->setText("_");
         },
         {"3:G4"}, "商品:_  "},
        {"an apostrophe is no quote", [](T&, D& d) { d.EditModel->setText("'"); }, {}, ""},
        {"a goods category with its sub-categories, not a key merely holding it",
         [](T& t, D& d) {
             // G1, G2 and G12 lie under 0001. A match anywhere inside the key would also take in
             // categories that hold these digits further on, so the condition has to follow the
             // tree from its start.
             choose(d.Rg1, D::GoodsByCategory);
             t.answerCategory("0001");
             d.SpeedButton2->click();
         },
         {"1:G1", "1:G2", "2:G1", "5:G2", "6:G2", "3:G12"}, "商品:五金  "},
        {"a switch of the goods mode keeps the text",
         [](T&, D& d) {
             // Back in code mode the text must work as a code again: G3 gives bills 2 and 6.
             d.EditGoods->setText("G3");
             choose(d.Rg1, D::GoodsByName);
             choose(d.Rg1, D::GoodsByCode);
             EXPECT_EQ(d.EditGoods->text(), "G3");
         },
         {"2:G3", "6:G3"}, "商品:G3  "},
        {"a salesman picked",
         [](T& t, D& d) {
             // Y2 is what selects bills 2 and 5; the next case types a salesman's name and gets no
             // rows.
             t.answerPick<framework::TFrmFindOperationer>("Y2", "赵六");
             d.SpeedButton3->click();
         },
         {"2:G1", "2:G3", "5:G2"}, "业务员:赵六  "},
        {"a salesman's name typed finds nothing", [](T&, D& d) { d.EditOperationer->setText(QStringLiteral("王五")); }, {},
         "业务员:王五  "},
        {"a storage code typed", [](T&, D& d) { d.EditStorage->setText("S2"); }, {"2:G1", "2:G3"}, "仓库:S2  "},
        {"a storage's name typed finds nothing", [](T&, D& d) { d.EditStorage->setText(QStringLiteral("二号仓")); }, {},
         "仓库:二号仓  "},
        {"the goods' supplier by code, without a summary piece", [](T&, D& d) { d.EditSupplier->setText("K2"); },
         {"1:G2", "2:G3", "5:G2", "6:G2", "6:G3"}, ""},
        {"the goods' supplier by name finds nothing", [](T&, D& d) { d.EditSupplier->setText(QStringLiteral("南方建材")); },
         {}, ""},
        {"a model", [](T&, D& d) { d.EditModel->setText(QStringLiteral("型")); }, {"1:G1", "2:G1", "2:G3", "6:G3"}, ""},
        {"a standard", [](T&, D& d) { d.EditStd->setText("M8"); }, {"1:G2", "5:G2", "6:G2"}, ""},
        {"a brand", [](T&, D& d) { d.EditBrand->setText(QStringLiteral("华")); },
         {"1:G1", "1:G2", "2:G1", "5:G2", "6:G2"}, "品牌:华  "},
        {"bill, storage and brand: the summary in the dialog's order",
         [](T&, D& d) {
             // Filled in the reverse of the expected order, so the caption's order of bill,
             // storage, brand must come from the dialog and not from the sequence of typing.
             d.EditBrand->setText(QStringLiteral("华牌"));
             d.EditStorage->setText("S1");
             d.EditBillNo->setText("00001");
         },
         {"1:G1", "1:G2"}, "单号:00001  仓库:S1  品牌:华牌  "},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        pressItem<D>("NQryOutGoodsDlt", [this, &c](D& d) {
            // Checked on opening, before the fill: a mode chosen in the previous case must not be
            // remembered, or a typed code would be matched as a name.
            EXPECT_EQ(d.Rg1->checkedId(), D::GoodsByCode);
            EXPECT_EQ(d.Rg2->checkedId(), D::ClientByCode);
            if (c.fill) c.fill(*this, d);
        });
        auto* w = find<queries::TFrmOutGoodsDlt>();
        ASSERT_TRUE(w);
        EXPECT_EQ(lines(w), c.lines);
        EXPECT_EQ(w->CaptionText, QString::fromUtf8(c.caption));
    }
    // No case closes the window, so a second one would mean that the menu item had opened a new
    // window for a repeated query.
    EXPECT_EQ(windowCount(), 1) << "the item reuses its window";
}

// The two dialogs treat their last day differently. With bill 3 at 17:30 on 10 March, the sales
// dialog lists it for an end date of the 10th, while the performance dialog compares with 00:00 of
// the 10th, leaves it out, and needs the 11th.
TEST_F(SalesConditionsTest, TheWholeDaysPeriodKeepsATimeOfDayOnItsLastDayAndTheRangeFormDoesNot)
{
    db().execute(QStringLiteral("UPDATE GoodsOut SET Dates = '2024-03-10 17:30:00' WHERE BillNo = :b"),
                 {{":b", test::SalesBill(3)}});
    for (const auto& [to, withBill3] : {std::pair{QDate(2024, 3, 9), false}, std::pair{QDate(2024, 3, 10), true}}) {
        // The init capture is there because a structured binding cannot be captured by name before
        // C++20.
        pressItem<TFrmOutCondDlt>("NQryOutGoodsDlt", [to = to](TFrmOutCondDlt& d) { d.DateTo->setDate(to); });
        auto* w = find<queries::TFrmOutGoodsDlt>();
        EXPECT_EQ(lines(w).contains("3:G4"), withBill3) << to.toString().toStdString();
        // The caption names the chosen day itself, even though the period reaches to the end of
        // that day.
        EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 ") + sys::dateToStr(to));
    }
    // The performance analysis compares with midnight of its last day.
    for (const auto& [to, withBill3] : {std::pair{QDate(2024, 3, 10), false}, std::pair{QDate(2024, 3, 11), true}}) {
        pressItem<TFrmOutCondOper>("NQryOutOperationer", [to = to](TFrmOutCondOper& d) { d.DateTo->setDate(to); });
        const QStringList bills = rows(find<queries::TFrmOutOperationersa>(), {"BillNo"});
        EXPECT_EQ(bills.contains(test::SalesBill(3)), withBill3) << to.toString().toStdString();
    }
}

namespace {

struct OperCase {
    const char* what;
    std::function<void(SalesConditionsTest&, TFrmOutCondOper&)> fill;
    // Bill numbers in short form, expanded with SalesBill before the comparison; their order is
    // checked too.
    QList<int> bills; // the sales bills listed, by date
};

} // namespace

// C1 and 客户甲 must give the same bills, 1 and 6. For the salesman the typed name 赵六 finds nothing
// although his code Y2 gives bills 2 and 5, so the name match belongs to the client field alone.
TEST_F(SalesConditionsTest, ThePerformanceDialogMatchesTheClientByCodeOrName)
{
    using T = SalesConditionsTest;
    using D = TFrmOutCondOper;
    const OperCase cases[] = {
        {"nothing filled", {}, {1, 2, 5, 6, 3}},
        {"a client code typed", [](T&, D& d) { d.EditClient->setText("C1"); }, {1, 6}},
        {"a client's name typed", [](T&, D& d) { d.EditClient->setText(QStringLiteral("客户甲")); }, {1, 6}},
        {"a name with an apostrophe", [](T&, D& d) { d.EditClient->setText(QStringLiteral("O'Neil商店")); }, {3}},
        {"a client picked",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindClient>("C4", "退光客户");
             d.SpeedButton1->click();
         },
         {5}},
        {"a salesman code typed", [](T&, D& d) { d.EditOperationer->setText("Y2"); }, {2, 5}},
        {"a salesman's name typed finds nothing", [](T&, D& d) { d.EditOperationer->setText(QStringLiteral("赵六")); }, {}},
        {"a salesman picked",
         [](T& t, D& d) {
             // Picking works where a typed name does not, since the code Y1 comes with the pick.
             t.answerPick<framework::TFrmFindOperationer>("Y1", "王五");
             d.SpeedButton3->click();
         },
         {1, 6, 3}},
    };
    for (const OperCase& c : cases) {
        SCOPED_TRACE(c.what);
        pressItem<D>("NQryOutOperationer", [this, &c](D& d) {
            if (c.fill) c.fill(*this, d);
        });
        auto* w = find<queries::TFrmOutOperationersa>();
        ASSERT_TRUE(w);
        QStringList expected;
        for (int n : c.bills) expected << test::SalesBill(n);
        EXPECT_EQ(rows(w, {"BillNo"}), expected);
        // Unlike the sales dialog, the caption stays empty even with a client or salesman filled
        // in; the period line below is still written.
        EXPECT_EQ(w->CaptionText, QString()) << "the dialog builds no summary";
        EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    }
}
