// The two purchase condition dialogs, each answered as the user fills it behind its menu item:
// every field and goods mode against the rows the window then shows and the summary it prints.
// Typed text is matched literally, a pick then typing drops the picked Id, a category takes its
// sub-categories only, and the range form leaves out a time of day on its last day.

#include "framework/categories/CategoryTreeView.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindSupplier.h"
#include "framework/categories/uGoodsSort.h"
#include "platform/ui/DateEdit.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uInPriceCond.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/purchase/uQryInSupPrice.h"
#include "tests/queries/support/QueryWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using queries::TFrmInCondDlt;
using queries::TFrmInPriceCond;

namespace {

// Runs tables of dialog answers against one set of purchase books. Each case fills the dialog
// opened by its menu item, and the rows and the condition summary of the resulting window are then
// compared with the table. The fixture is passed into the fill functions so that they can queue
// answers for the pickers before clicking the button that opens one. The window is reused from
// case to case, while the conditions start afresh each time.
class PurchaseConditionsTest : public test::QueryWindowFixture {};

struct LineCase {
    const char* what;
    // Runs on the open dialog before it is confirmed; an empty function leaves the proposed values
    // as they are.
    std::function<void(PurchaseConditionsTest&, TFrmInCondDlt&)> fill;
    // Each entry is bill:goods, so "3:G12" is the line for G12 on purchase bill 3. The lists are
    // compared in order, not as sets.
    QStringList lines;
    // UTF-8 text, with two spaces closing each condition, including the last.
    const char* caption;
};

} // namespace

TEST_F(PurchaseConditionsTest, EachFieldOfThePurchaseDialogSelectsItsLines)
{
    using T = PurchaseConditionsTest;
    using D = TFrmInCondDlt;
    // The lines of the default period in the window's own order, where bill 5 comes before bill 3.
    // Cases that end up without a condition expect exactly this list.
    const QStringList march = {"1:G1", "1:G2", "2:G1", "2:G3", "5:G2", "5:G3", "3:G4", "3:G12"};
    // The summary repeats the text in the field, so a typed code shows as a code and a picked
    // supplier as a name. Model and standard narrow the rows but add nothing to this window's
    // summary. A code matches in part, so G1 also finds G12, while a barcode has to be complete:
    // 690003 finds G3 and 6900 finds nothing.
    const LineCase cases[] = {
        {"nothing filled: the business month up to the business date", {}, march, ""},
        {"from the first of February", [](T&, D& d) { d.DateFrom->setDate(QDate(2024, 2, 1)); },
         QStringList{"4:G1"} + march, ""},
        {"a bill number", [](T&, D& d) { d.EditBillNo->setText("JH24031500003"); }, {"3:G4", "3:G12"},
         "单号/票号:JH24031500003  "},
        {"an invoice number inside the text", [](T&, D& d) { d.EditBillNo->setText("P-7"); }, {"2:G1", "2:G3"},
         "单号/票号:P-7  "},
        {"a supplier code typed in another case", [](T&, D& d) { d.EditSupplier->setText("k2"); }, {"2:G1", "2:G3"},
         "供应商:k2  "},
        {"a supplier name typed", [](T&, D& d) { d.EditSupplier->setText(QStringLiteral("南方建材")); },
         {"2:G1", "2:G3"}, "供应商:南方建材  "},
        {"a supplier picked",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindSupplier>("K1", "华东五金");
             d.SpeedButton1->click();
         },
         {"1:G1", "1:G2", "5:G2", "5:G3"}, "供应商:华东五金  "},
        {"a supplier picked, then one more letter typed: the Id goes",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindSupplier>("K1", "华东五金");
             d.SpeedButton1->click();
             // The cursor goes to the end without selecting, so the letter is appended and the
             // text becomes 华东五金x. No supplier has that name, so the empty result shows that the
             // picked K1 no longer selects anything.
             d.EditSupplier->end(false);
             type(d.EditSupplier, "x");
         },
         {}, "供应商:华东五金x  "},
        {"an apostrophe in a supplier's name", [](T&, D& d) { d.EditSupplier->setText(QStringLiteral("O'Neil商行")); },
         {"3:G4", "3:G12"}, "供应商:O'Neil商行  "},
        {"a goods code matches anywhere inside the code", [](T&, D& d) { d.EditGoods->setText("G1"); },
         {"1:G1", "2:G1", "3:G12"}, "商品:G1  "},
        {"a goods code equal to a barcode", [](T&, D& d) { d.EditGoods->setText("690003"); }, {"2:G3", "5:G3"},
         "商品:690003  "},
        {"a barcode only in part", [](T&, D& d) { d.EditGoods->setText("6900"); }, {}, "商品:6900  "},
        {"a goods code picked shows the code",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindGoods>("G2", "螺母");
             d.SpeedButton2->click();
             // In code mode the field takes the code and not the name 螺母 that came with the pick.
             EXPECT_EQ(d.EditGoods->text(), "G2");
         },
         {"1:G2", "5:G2"}, "商品:G2  "},
        {"a goods name by name mode",
         [](T&, D& d) {
             // The mode is chosen before the text is entered, because switching to name mode
             // empties the field.
             d.Radio3->click();
             d.EditGoods->setText(QStringLiteral("螺"));
         },
         {"1:G1", "1:G2", "2:G1", "5:G2"}, "商品:螺  "},
        {"a picked goods shows its name in name mode",
         [](T& t, D& d) {
             d.Radio3->click();
             t.answerPick<framework::TFrmFindGoods>("G3", "木板");
             d.SpeedButton2->click();
         },
         {"2:G3", "5:G3"}, "商品:木板  "},
        {"a percent sign is no wildcard",
         [](T&, D& d) {
             d.Radio3->click();
             // As a wildcard this would match every name and bring back the whole month; taken
             // literally it leaves only the line of G4.
             d.EditGoods->setText("%");
         },
         {"3:G4"}, "商品:%  "},
        {"an underscore is no wildcard",
         [](T&, D& d) {
             d.Radio3->click();
             d.EditGoods->setText("_");
         },
         {"3:G4"}, "商品:_  "},
        {"a category with its sub-categories, not a key merely holding it",
         [](T& t, D& d) {
             // The mode also decides what SpeedButton2 opens: the category tree here, the goods
             // picker in the other two modes.
             d.Radio2->click();
             t.answerCategory("0001");
             d.SpeedButton2->click();
         },
         {"1:G1", "1:G2", "2:G1", "5:G2", "3:G12"}, "商品:五金  "},
        {"the category picker closed without a choice empties the goods",
         [](T&, D& d) {
             d.Radio2->click();
             d.EditGoods->setText(QStringLiteral("五金"));
             // Text and tool tip are set by hand to look like category 0001 picked earlier. Had
             // leaving the tree kept either of them, the result would be narrower than the full
             // month expected below.
             d.EditGoods->setToolTip("0001");
             ui::DialogService::answerDialog<framework::TFrmGoodsSort>([](framework::TFrmGoodsSort& s) { s.TbtExitClick(); });
             d.SpeedButton2->click();
             EXPECT_EQ(d.EditGoods->text(), QString());
         },
         march, ""},
        {"by code or by name empties the goods, by category keeps the text",
         [](T&, D& d) {
             d.EditGoods->setText("G1");
             d.Radio3->click();
             EXPECT_EQ(d.EditGoods->text(), QString());
             d.EditGoods->setText(QStringLiteral("螺"));
             d.Radio2->click();
             EXPECT_EQ(d.EditGoods->text(), QStringLiteral("螺"));
             // Going back to code mode clears the 螺 that category mode had kept, so the dialog is
             // confirmed without a goods condition and the whole month is expected.
             d.Radio1->click();
         },
         march, ""},
        {"a model", [](T&, D& d) { d.EditModel->setText(QStringLiteral("型")); }, {"1:G1", "2:G1", "2:G3", "5:G3"}, ""},
        {"a standard", [](T&, D& d) { d.EditStd->setText("M8"); }, {"1:G2", "5:G2"}, ""},
        {"a brand", [](T&, D& d) { d.EditBrand->setText(QStringLiteral("华")); }, {"1:G1", "1:G2", "2:G1", "5:G2"},
         "品牌:华  "},
        {"a salesman picked",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindOperationer>("Y2", "赵六");
             d.SpeedButton3->click();
         },
         {"2:G1", "2:G3"}, "业务员:赵六  "},
        {"a salesman code typed", [](T&, D& d) { d.EditOperationer->setText("Y1"); },
         {"1:G1", "1:G2", "5:G2", "5:G3", "3:G4", "3:G12"}, "业务员:Y1  "},
        {"a storage code typed", [](T&, D& d) { d.EditStorage->setText("S2"); }, {"2:G1", "2:G3"}, "仓库:S2  "},
        {"storage and brand: the summary in the dialog's order",
         [](T&, D& d) {
             // Brand is filled first, yet the summary puts the storage first. Both conditions must
             // hold: the brand alone would also give 2:G1, but bill 2 belongs to storage S2.
             d.EditBrand->setText(QStringLiteral("华牌"));
             d.EditStorage->setText(QStringLiteral("一号仓"));
         },
         {"1:G1", "1:G2", "5:G2"}, "仓库:一号仓  品牌:华牌  "},
        {"GBK text matching nothing", [](T&, D& d) { d.EditBrand->setText(QStringLiteral("鑫")); }, {}, "品牌:鑫  "},
    };
    for (const LineCase& c : cases) {
        // Names the case in a failure message, since all cases share the checks below.
        SCOPED_TRACE(c.what);
        pressItem<D>("NQryInGoodsDlt", [this, &c](D& d) {
            if (c.fill) c.fill(*this, d);
        });
        auto* w = find<queries::TFrmINGoodsDlt>();
        ASSERT_TRUE(w);
        EXPECT_EQ(lines(w), c.lines);
        EXPECT_EQ(w->CaptionText, QString::fromUtf8(c.caption));
    }
    // Checked after all the cases, so a single extra window opened by any of them would show here.
    EXPECT_EQ(windowCount(), 1) << "the item reuses its window";
}

TEST_F(PurchaseConditionsTest, TheRangeFormLeavesOutATimeOfDayOnItsLastDay)
{
    // Gives bill 3 a time of 09:30 on 10 March, which is later than the midnight at which that
    // date begins.
    db().execute(QStringLiteral("UPDATE GoodsIn SET Dates = '2024-03-10 09:30:00' WHERE BillNo = :b"),
                 {{":b", test::PurchaseBill(3)}});
    for (const auto& [to, withBill3] : {std::pair{QDate(2024, 3, 10), false}, std::pair{QDate(2024, 3, 11), true}}) {
        pressItem<TFrmInCondDlt>("NQryInGoodsDlt", [to = to](TFrmInCondDlt& d) { d.DateTo->setDate(to); });
        const QStringList shown = lines(find<queries::TFrmINGoodsDlt>());
        EXPECT_EQ(shown.contains("3:G4"), withBill3) << to.toString().toStdString();
        // The caption names the chosen last day in both runs, including the one that leaves out
        // the bill of that day.
        EXPECT_EQ(find<queries::TFrmINGoodsDlt>()->DateCaption,
                  QStringLiteral("日期: 从2024-03-01 到 ") + sys::dateToStr(to));
    }
}

namespace {

struct PriceCase {
    const char* what;
    // Same contract as in LineCase, but for the price dialog.
    std::function<void(PurchaseConditionsTest&, TFrmInPriceCond&)> fill;
    QStringList prices; // goods:supplier
    const char* caption;
};

} // namespace

TEST_F(PurchaseConditionsTest, EachFieldOfThePriceDialogSelectsItsPrices)
{
    using T = PurchaseConditionsTest;
    using D = TFrmInPriceCond;
    // One entry per goods and supplier, however often it was bought. The month's eight lines make
    // seven pairs because G2 came from K1 on both bill 1 and bill 5. The order is that of text,
    // which puts G12 before G2.
    const QStringList all = {"G1:K1", "G1:K2", "G12:K3", "G2:K1", "G3:K1", "G3:K2", "G4:K3"};
    // The end date is held against a pair's latest purchase: up to 4 March G1:K1 remains, while
    // G2:K1 drops out because bill 5 bought it again later. Goods match exactly here, by code or
    // name without changing mode, so G1 does not bring in G12.
    const PriceCase cases[] = {
        {"nothing filled: every price up to the business date", {}, all, ""},
        {"an end date before the later purchases", [](T&, D& d) { d.DateTo->setDate(QDate(2024, 3, 4)); }, {"G1:K1"}, ""},
        {"the latest purchase counts, not the bill saved last",
         [](T&, D& d) { d.DateTo->setDate(QDate(2024, 3, 1)); }, {}, ""},
        {"an end date before every purchase", [](T&, D& d) { d.DateTo->setDate(QDate(2024, 2, 1)); }, {}, ""},
        {"a supplier by name", [](T&, D& d) { d.EditSupplier->setText(QStringLiteral("南方建材")); }, {"G1:K2", "G3:K2"},
         "供应商:南方建材  "},
        {"a goods code is matched exactly", [](T&, D& d) { d.EditGoods->setText("G1"); }, {"G1:K1", "G1:K2"}, "商品:G1  "},
        {"a goods name is matched exactly", [](T&, D& d) { d.EditGoods->setText(QStringLiteral("木板")); },
         {"G3:K1", "G3:K2"}, "商品:木板  "},
        {"a picked goods shows its name and keeps its Id",
         [](T& t, D& d) {
             t.answerPick<framework::TFrmFindGoods>("G12", "垫圈");
             d.SpeedButton2->click();
             // Unlike the purchase dialog, which shows the code in its default mode, this one
             // shows the name, and the rows still follow the picked G12.
             EXPECT_EQ(d.EditGoods->text(), QStringLiteral("垫圈"));
         },
         {"G12:K3"}, "商品:垫圈  "},
        {"a category",
         [](T& t, D& d) {
             d.Radio2->click();
             t.answerCategory("0001");
             d.SpeedButton2->click();
         },
         {"G1:K1", "G1:K2", "G12:K3", "G2:K1"}, "商品:五金  "},
        {"a switch empties the goods",
         [](T&, D& d) {
             d.EditGoods->setText("G1");
             // Changing to category mode clears the text here, whereas the purchase dialog keeps
             // it on the same change.
             d.Radio2->click();
             EXPECT_EQ(d.EditGoods->text(), QString());
         },
         all, ""},
        {"model and standard", [](T&, D& d) {
             // Both have to match, and in this window they do appear in the summary, in a format
             // of their own with spaces instead of a colon.
             d.EditModel->setText("A");
             d.EditStd->setText("M6");
         },
         {"G1:K1", "G1:K2"}, "型号  A 规格  M6 "},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        pressItem<D>("NQryInPrice", [this, &c](D& d) {
            // This dialog has an end date only, so its start date field is null and a fill
            // function must not touch it.
            EXPECT_EQ(d.DateFrom, nullptr);
            if (c.fill) c.fill(*this, d);
        });
        auto* w = find<queries::TFrmINSupPrice>();
        ASSERT_TRUE(w);
        QStringList shown;
        // rows() joins the cells with a bar; it is replaced in a copy, as the list's strings are
        // const here, to give the goods:supplier form of the table.
        for (const QString& r : rows(w, {"GoodsId", "Supplier"})) shown << QString(r).replace(u'|', u':');
        EXPECT_EQ(shown, c.prices);
        EXPECT_EQ(w->CaptionText, QString::fromUtf8(c.caption));
    }
    // The last case leaves the date alone, so the line shows the end date the dialog proposed,
    // with no start date.
    EXPECT_EQ(find<queries::TFrmINSupPrice>()->LbCaption->text(), QStringLiteral("结束日期到 2024-03-15"));
}
