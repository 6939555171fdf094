// The stock-movement, production and material query windows as the user drives them from
// 【查帐】 > 库存报表: the assembly window's switch between the lines put into stock and those taken
// out, the drills from the goods and department summaries into their lines (the row of no
// department included, the detail window reused), the department windows' captions without a
// condition line, the stock-count footer, and the bill behind a line of every line window opened
// read-only in its own bill window with the buttons its opening leaves, still printing its lines
// through its line view.

#include "bills/base/uMDIBaseBill.h"
#include "library/grids/DBGridEh.h"
#include "platform/report/FormReport.h"
#include "platform/report/PreviewDialog.h"
#include "queries/stock/conditions/uCombCondDlt.h"
#include "queries/stock/conditions/uProdInCond.h"
#include "queries/stock/uQryCheckGoods.h"
#include "queries/stock/uQryCombGoods.h"
#include "queries/stock/uQryMatOutDept.h"
#include "queries/stock/uQryMatOutDeptZ.h"
#include "queries/stock/uQryMatOutGoods.h"
#include "queries/stock/uQryMatOutGoodsZ.h"
#include "stock/production/uBillComb.h"
#include "tests/queries/support/StockQueryFixture.h"
#include "tests/support/BillButtons.h"

#include <QRadioButton>

using namespace queries;

namespace {

class StockWindowsTest : public test::StockQueryFixture {
protected:
    // Gives the content widget, not the frame around it. With no active window it is null, which
    // the dynamic_cast of the callers passes on to their ASSERT_TRUE.
    QWidget* activeWidget() const
    {
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // The texts of the window's print preview.
    QStringList previewTexts(framework::TMDIBaseQuery* w)
    {
        // The empty handler lets the preview come and go untouched. It has to be set before N4 is
        // triggered; the texts are then read from the report's prepared pages, not from the
        // dialog.
        script.dialog<report::PreviewDialog>([](report::PreviewDialog&) {});
        w->N4->trigger();
        QStringList texts;
        for (const report::PreparedPage& page : w->RMFormReport1->report().prepared().pages) texts += page.texts();
        return texts;
    }
};

} // namespace

TEST_F(StockWindowsTest, TheAssemblySwitchReplacesTheRowsUnderTheSameConditionAndCaptions)
{
    pressItem<TFrmCombCondDlt>("NQryGoodsComb", [](TFrmCombCondDlt& d) { d.EditDept->setText(QStringLiteral("生产部")); });
    auto* w = find<TFrmCombGoods>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Rb1->isChecked());
    EXPECT_EQ(stockLines(w), QStringList{"ZC1:P1"}) << "the lines put into stock first";
    // The condition's SQL and the captions are kept from before the switch, so that the checks
    // after it compare against the very same values.
    const QString where = w->WhereText.sql();
    // The lambda reads the window anew at each call, so one expression serves for before and
    // after.
    const auto captions = [w] { return QStringList{w->DateCaption, w->CaptionText, w->LbCaption->text()}; };
    const QStringList before = captions();
    EXPECT_EQ(before, (QStringList{QStringLiteral("日期: 从2024-03-01 到 2024-03-15"), QStringLiteral("部门：生产部  "),
                                   QStringLiteral("日期: 从2024-03-01 到 2024-03-15")}));

    // No dialog answer is set here: the switch has to requery with the condition the window
    // already holds.
    w->Rb2->click();
    EXPECT_EQ(stockLines(w), (QStringList{"ZC1:A1", "ZC1:A10"}));
    EXPECT_EQ(w->WhereText.sql(), where);
    EXPECT_EQ(captions(), before);

    // The re-query runs the lines of the choice; the menu reuses the window with its choice.
    script.dialog<TFrmCombCondDlt>([](TFrmCombCondDlt& d) {
        d.EditGoods->setText("A10");
        d.BtConfirm->click();
    });
    w->BtFind->trigger();
    // The new condition replaces the department one, and Rb2 still holds, so of the two lines
    // taken out only A10 is left.
    EXPECT_EQ(stockLines(w), QStringList{"ZC1:A10"});
    w->Rb1->click();
    // A10 was taken out, not put into stock, so the same condition finds nothing under the first
    // choice.
    EXPECT_EQ(stockLines(w), QStringList{});
    EXPECT_EQ(w->CaptionText, QStringLiteral("商品:A10  "));
    pressItem<TFrmCombCondDlt>("NQryGoodsComb");
    EXPECT_EQ(windowCount(), 1);
    // Rb1 was the last choice, and the menu item brought no condition this time, so the line put
    // into stock is back.
    EXPECT_EQ(stockLines(w), QStringList{"ZC1:P1"});
}

TEST_F(StockWindowsTest, TheAssemblyLinesOpenTheirBillWithBothLineListsFromTheButtonOnly)
{
    pressItem<TFrmCombCondDlt>("NQryGoodsComb");
    auto* w = find<TFrmCombGoods>();
    ASSERT_TRUE(w);
    w->Rb2->click();
    // The handler is called only if one is set; in either case no second window may appear.
    if (w->DBGridEh1->OnDblClick) w->DBGridEh1->OnDblClick(w->DBGridEh1);
    EXPECT_EQ(windowCount(), 1) << "the grid has no double click";
    EXPECT_EQ(w->BtLook->text(), QStringLiteral("查看单据(&L)"));
    w->BtLook->trigger();
    auto* bill = dynamic_cast<stock::TFrmBillComb*>(activeWidget());
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), test::StockBill("ZC", 1));
    // The drill started from the lines taken out, yet the bill must load both lists: P1 in one, A1
    // and A10 in the other.
    EXPECT_EQ(bill->AdoqBillDlt.recordCount(), 1) << "the lines put into stock";
    EXPECT_EQ(bill->AdoqBillDlt1.recordCount(), 2) << "the lines taken out";
    EXPECT_EQ(test::BillButtons(bill), "CAEDXNp") << "the browse state's buttons";
}

namespace {

// One row of the table below: the menu item to press, the bill to find in its window, and what the
// bill window must look like once opened from there.
struct OpeningCase {
    const char* item;
    const char* bill; // the line's bill, "<kind><n>"
    // The class name without its namespace.
    const char* window;
    const char* buttons; // as test::BillButtons shows them
    QStringList printed; // the goods of the bill's print lines, in line order
};

} // namespace

TEST_F(StockWindowsTest, EachLineWindowOpensTheBillOfALineReadOnlyInItsBillWindow)
{
    const OpeningCase cases[] = {
        {"NQryMoveGoods", "DB1", "TFrmBillMove", "caedxNP", {"A1", "A10"}},
        {"NQryOtherOutGoods", "QC2", "TFrmBillOtherOut", "caedxNP", {"BA1", "C2"}},
        {"NQryOtherInGoods", "QJ1", "TFrmBillOtherIn", "caedxNP", {"A10"}},
        {"N36", "PD1", "TFrmBillCheck", "caedxNP", {"A1", "BA1"}},
        {"NQryChgPriceGoods", "TJ1", "TFrmBillChgPrice", "caedxNP", {"A1"}},
        {"NQryProdIn", "CR1", "TFrmBillProdIn", "caedxNP", {"P1"}},
        {"NQryMatOut", "LC1", "TFrmBillMatOut", "caedxNP", {"A1", "A10"}},
        {"N63", "LR1", "TFrmBillMatIn", "caedxNP", {"A1"}},
        {"N60", "LC3", "TFrmBillMatOut", "CaedxNP", {"BA1"}},
    };
    for (const OpeningCase& c : cases) {
        // The first two characters are the kind and the rest is the number: "QC2" gives
        // StockBill("QC", 2).
        const QString number = test::StockBill(QByteArray(c.bill, 2).constData(), QString::fromLatin1(c.bill + 2).toInt());
        // The button and the double click must lead to the same bill window, so each case runs
        // once for either.
        for (const bool doubleClick : {false, true}) {
            SCOPED_TRACE(std::string(c.item) + (doubleClick ? " double click" : " button"));
            // Buttons an opening disabled stay so while the bill window is open: each case starts afresh.
            closeAll();
            // The items bring different condition dialogs; naming their common base lets one call
            // serve them all, with no condition filled in.
            pressItem<framework::TFrmBaseCond>(c.item);
            auto* w = active();
            ASSERT_TRUE(w);
            // The drill works from the current row, so the cursor must stand on a line of the
            // wanted bill first.
            ASSERT_TRUE(w->ADOQueryBill.locate("BillNo", number));
            if (doubleClick)
                w->DBGridEh1->OnDblClick(w->DBGridEh1);
            else
                w->BtLook->trigger();
            auto* bill = dynamic_cast<bills::TMDIBaseBill*>(activeWidget());
            ASSERT_TRUE(bill);
            // className() includes the namespace, so the part after the last colon is taken:
            // "stock::TFrmBillComb" would give "TFrmBillComb".
            EXPECT_EQ(QString::fromLatin1(bill->metaObject()->className()).section(u':', -1), c.window);
            EXPECT_EQ(bill->EditNo->text(), number);
            // The bill must hold all its lines, not just the one the drill started from. The
            // printed list names one goods per line, so its size is the expected count.
            EXPECT_EQ(bill->AdoqBillDlt.recordCount(), c.printed.size());
            EXPECT_EQ(test::BillButtons(bill), QString::fromLatin1(c.buttons));
            // The bill still prints its lines in their order through its line view.
            bill->ADOqPrintDlt.open();
            QStringList printed;
            for (bill->ADOqPrintDlt.first(); !bill->ADOqPrintDlt.eof(); bill->ADOqPrintDlt.next())
                printed << bill->ADOqPrintDlt.fieldByName(QStringLiteral("商品编码")).asString();
            // Lists compare element by element, so a wrong order fails as well as a missing line.
            EXPECT_EQ(printed, c.printed);
        }
    }
}

TEST_F(StockWindowsTest, AGoodsSummaryRowDrillsToExactlyItsIssueLinesAndASecondDrillReusesTheLineWindow)
{
    pressItem<TFrmProdInCond>("NQryMatOutZ", [](TFrmProdInCond& d) { d.EditClerk->setText("Y1"); });
    auto* summary = find<TFrmMatOutGoodsZ>();
    ASSERT_TRUE(summary);
    // Each row is its fields joined by bars. A10 has no second unit, so its unit is empty and its
    // rate and unit quantity are 0.
    EXPECT_EQ(rows(summary, {"GoodsId", "Unit1", "QtyRate", "QtyUnit", "Quantity", "Sums"}),
              (QStringList{QStringLiteral("A1|捆|10|2|5|25"), "A10||0|0|2|20"}));
    // The footer adds the rows above: 5 + 2 = 7 here, and 25 + 20 = 45 for the sums.
    EXPECT_EQ(footer(summary, "Quantity"), "7.00");
    EXPECT_EQ(footer(summary, "Sums"), "45.00");
    EXPECT_EQ(footer(summary, "QtyUnit"), QString()) << "the second unit is not summed";

    const struct {
        const char* goods;
        QStringList lines;
    } drills[] = {{"A1", {"LC1:A1", "LC2:A1"}}, {"A10", {"LC1:A10"}}};
    // The second round finds the line window still open from the first, which is what puts the
    // reuse to the test.
    for (const auto& d : drills) {
        SCOPED_TRACE(d.goods);
        ASSERT_TRUE(summary->ADOQueryBill.locate("GoodsId", d.goods));
        // The summary row's own figures are the expected totals of the lines it drills into. For
        // A1 the lines LC1 and LC2 must add up to 5 and 25.
        const double quantity = summary->ADOQueryBill.fieldByName("Quantity").asFloat();
        const double sums = summary->ADOQueryBill.fieldByName("Sums").asFloat();
        summary->DBGridEh1->OnDblClick(summary->DBGridEh1);
        auto* lines = find<TFrmMatOutGoods>();
        ASSERT_TRUE(lines);
        EXPECT_EQ(activeWidget(), lines);
        EXPECT_EQ(stockLines(lines), d.lines);
        EXPECT_EQ(footer(lines, "Quantity").toDouble(), quantity);
        EXPECT_EQ(footer(lines, "Sums").toDouble(), sums);
        // The caption keeps the clerk condition of the summary and does not mention the goods the
        // drill added.
        EXPECT_EQ(lines->CaptionText, QStringLiteral("经办人:Y1  "));
        EXPECT_EQ(lines->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        // The summary and one line window, after the first drill and after the second.
        EXPECT_EQ(windowCount(), 2);
    }
}

TEST_F(StockWindowsTest, TheDepartmentSummaryDrillsIntoEachDepartmentAndTheRowOfNone)
{
    pressItem<TFrmProdInCond>("N54", [](TFrmProdInCond& d) { d.EditBrand->setText(QStringLiteral("宝钢")); });
    auto* summary = find<TFrmMatOutDeptZ>();
    ASSERT_TRUE(summary);
    // The brand condition leaves a single department; the next query, without it, has three rows.
    EXPECT_EQ(rows(summary, {"Department", "Quantity", "Sums"}), QStringList{QStringLiteral("生产部|7|45")});
    EXPECT_EQ(summary->CaptionText, QString()) << "no condition summary";

    // Without a condition every department, the lines of none in a row of their own.
    pressItem<TFrmProdInCond>("N54");
    EXPECT_EQ(rows(summary, {"Department", "Quantity", "Sums"}),
              (QStringList{"|3|6", QStringLiteral("仓储部|1|3"), QStringLiteral("生产部|7|45")}));
    // The empty department stands for the lines that have none. Were the drill to treat it as no
    // condition, it would list the lines of every department and not just LC3:BA1.
    const struct {
        const char* department;
        QStringList lines;
    } drills[] = {{"", {"LC3:BA1"}}, {"生产部", {"LC1:A1", "LC1:A10", "LC2:A1"}}};
    for (const auto& d : drills) {
        SCOPED_TRACE(d.department);
        // The names are UTF-8 literals and need fromUtf8. The empty one must find the row of no
        // department.
        ASSERT_TRUE(summary->ADOQueryBill.locate("Department", QString::fromUtf8(d.department)));
        summary->BtLook->trigger();
        auto* lines = find<TFrmMatOutDept>();
        ASSERT_TRUE(lines);
        EXPECT_EQ(stockLines(lines), d.lines);
        EXPECT_EQ(windowCount(), 2);
    }
}

TEST_F(StockWindowsTest, TheDepartmentWindowsPrintTheDateLineWithoutAConditionLine)
{
    for (const char* item : {"N54", "N60"}) {
        SCOPED_TRACE(item);
        // A storage condition is set on purpose: in these windows it must show up neither in the
        // caption nor in print.
        pressItem<TFrmProdInCond>(item, [](TFrmProdInCond& d) { d.EditStorage->setText(QStringLiteral("一号仓")); });
        auto* w = active();
        ASSERT_TRUE(w);
        // The re-query takes none either.
        script.dialog<TFrmProdInCond>([](TFrmProdInCond& d) {
            // Only the start date is changed, so the date line below proves that the requery took
            // effect: it reads from 2024-02-01, with the end still 2024-03-15.
            d.DateFrom->setDate(QDate(2024, 2, 1));
            d.EditStorage->setText(QStringLiteral("二号仓"));
            d.BtConfirm->click();
        });
        w->BtFind->trigger();
        EXPECT_EQ(w->CaptionText, QString());
        EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-02-01 到 2024-03-15"));
        const QStringList texts = previewTexts(w);
        EXPECT_TRUE(texts.contains(QStringLiteral("日期: 从2024-02-01 到 2024-03-15"))) << texts.join(u'\n').toStdString();
        // The storage label must be missing from every text of every page, wherever on the page it
        // might stand.
        for (const QString& t : texts) EXPECT_FALSE(t.contains(QStringLiteral("仓库:"))) << t.toStdString();
    }
}

TEST_F(StockWindowsTest, TheStockCountWindowSumsTheBookAndCountedQuantities)
{
    pressItem<framework::TFrmBaseCond>("N36");
    auto* w = find<TFrmCheckGoods>();
    ASSERT_TRUE(w);
    EXPECT_EQ(footer(w, "Quantity1"), "200.00");
    EXPECT_EQ(footer(w, "Quantity2"), "201.00");
    // The difference is counted less book: 201 - 200 = 1.
    EXPECT_EQ(footer(w, "Quantity"), "1.00");
}
