// The sales query windows as the user drives them from 【查帐】 > 销售报表: every summary row drills
// into lines that add up to it under the same condition, the bill behind a line opens read-only,
// the order window's completion switch, the discount window, the per-bill salesman analysis and
// its drill, the sales bill's history newest first, and the goods order again after printing.

#include "bills/base/MyEdit.h"
#include "platform/report/PreviewDialog.h"
#include "queries/sales/uOutCondOpra.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutBack.h"
#include "queries/sales/uQryOutClient.h"
#include "queries/sales/uQryOutClientDec.h"
#include "queries/sales/uQryOutClientDlt.h"
#include "queries/sales/uQryOutDept.h"
#include "queries/sales/uQryOutGoods.h"
#include "queries/sales/uQryOutGoodsDlt.h"
#include "queries/sales/uQryOutOperationerDlt.h"
#include "queries/sales/uQryOutOperationerSale.h"
#include "queries/sales/uQryOutOrder.h"
#include "queries/sales/uQrySaleBackClient.h"
#include "queries/sales/uQrySaleBackGoods.h"
#include "sales/orders/uOrderOut.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "tests/queries/support/SalesWindowFixture.h"

#include <QPrintDialog>
#include <QRadioButton>
#include <QToolBar>

using queries::TFrmOutCondDlt;

namespace {

// Opens query windows through their menu items and condition dialogs, then reads back their rows,
// footers and captions. Most tests fetch a window by its type. The drill test gets its classes
// from a table of names, so it takes whichever window is in front through activeQuery and checks
// it with className. Dialogs are modal: where a test scripts one itself, it queues the handler
// before triggering the action that opens it.
class SalesWindowsTest : public test::SalesWindowFixture {
protected:
    // Needs an active subwindow. If the widget inside is not a described query the cast gives
    // null, which callers assert on before use.
    framework::TDescribedQuery* activeQuery() const
    {
        return dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget());
    }
    // Keeps the text after the last colon, so "queries::TFrmOutGoods" compares equal to the plain
    // name "TFrmOutGoods" in the case table.
    static QString className(QObject* w) { return QString::fromLatin1(w->metaObject()->className()).section(u':', -1); }
};

// A summary's columns and the line columns that add up to each of them.
struct SumPair {
    const char* summary;
    const char* lines;
};

// One summary window with the drill to try on it. Classes are held as names because one loop
// serves all the cases.
struct DrillAll {
    const char* item;
    const char* summary;
    // Read from the summary row and from its lines alike, so both result sets must have a column
    // of this name.
    const char* keyColumn;
    int button; // 0: "查看明细" or "销售明细", 1: "退货明细"
    const char* detail;
    QList<SumPair> sums;
};

// These summaries and their lines use the same column names, so each pair repeats its name.
const QList<SumPair> LineSums = {
    {"Quantity", "Quantity"}, {"Sums", "Sums"}, {"TaxSums", "TaxSums"}, {"BackQty", "BackQty"}, {"BackSum", "BackSum"}};
// The sales and returns statistics call the sold figures OutQty and OutSum, while the lines behind
// them call them Quantity and Sums.
const QList<SumPair> SaleBackSums = {
    {"OutQty", "Quantity"}, {"OutSum", "Sums"}, {"BackQty", "BackQty"}, {"BackSum", "BackSum"}};

} // namespace

TEST_F(SalesWindowsTest, EverySummaryRowDrillsIntoLinesThatAddUpToItUnderTheSameCondition)
{
    const DrillAll cases[] = {
        {"NQryOutGoods", "TFrmOutGoods", "GoodsId", 0, "TFrmOutGoodsDlt", LineSums},
        {"NQryOutClient", "TFrmOutClient", "Client", 0, "TFrmOutClientDlt", LineSums},
        {"NQryOutDept", "TFrmOutDept", "Department", 0, "TFrmOutGoodsDlt", LineSums},
        {"NQrySaleBack", "TFrmSaleBackGoods", "GoodsId", 0, "TFrmOutGoodsDlt", SaleBackSums},
        {"NQrySaleBackClient", "TFrmSaleBackClient", "Client", 0, "TFrmOutClientDlt", SaleBackSums},
    };
    for (const DrillAll& c : cases) {
        // Several cases drill into the same detail class, so windows left from the previous case
        // could be taken for this one's.
        closeAll();
        // The storage S1 holds a part of the books: the drill keeps the dialog's filter.
        pressItem<TFrmOutCondDlt>(c.item, [](TFrmOutCondDlt& d) { d.EditStorage->setText("S1"); });
        auto* summary = activeQuery();
        ASSERT_TRUE(summary);
        EXPECT_EQ(className(summary), QString::fromLatin1(c.summary));
        const int count = summary->ADOQueryBill.recordCount();
        // With a single group, a drill that ignored the row's key would still add up; two or more
        // rows make the key matter.
        EXPECT_GE(count, 2) << c.summary;
        // Record numbers start at 1, so the loop runs up to and including count.
        for (int row = 1; row <= count; ++row) {
            summary->ADOQueryBill.setRecNo(row);
            const QString key = summary->ADOQueryBill.fieldByName(QString::fromLatin1(c.keyColumn)).asString();
            SCOPED_TRACE(std::string(c.summary) + " " + key.toStdString());
            QList<double> expected;
            // The figures are copied before the drill is triggered, so the comparison doesn't
            // depend on where the summary's cursor stands afterwards.
            for (const SumPair& p : c.sums)
                expected << summary->ADOQueryBill.fieldByName(QString::fromLatin1(p.summary)).asFloat();
            summary->DrillButtons.at(c.button)->trigger();
            // The drill brings its window to the front, so the active window is now the detail and
            // no longer the summary.
            auto* detail = activeQuery();
            ASSERT_TRUE(detail);
            EXPECT_EQ(className(detail), QString::fromLatin1(c.detail));
            EXPECT_FALSE(detail->ADOQueryBill.isEmpty());
            // Each line must carry both the row's key and the dialog's storage: for item G1 every
            // entry reads "G1|S1".
            for (const QString& k : rows(detail, {QString::fromLatin1(c.keyColumn), "StorageNo"}))
                EXPECT_EQ(k, key + "|S1");
            // expected was filled in the order of c.sums, so index i names the same pair in both.
            // The tolerance absorbs floating-point rounding in the added lines.
            for (int i = 0; i < c.sums.size(); ++i)
                EXPECT_NEAR(total(detail, QString::fromLatin1(c.sums[i].lines)), expected[i], 1e-9) << c.sums[i].summary;
            // The caption names only the condition from the dialog; the key added by the drill
            // does not appear in it.
            EXPECT_EQ(detail->CaptionText, QStringLiteral("仓库:S1  "));
            EXPECT_EQ(detail->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
            // With the summary in front again, a next drill that opened nothing would leave it
            // active and fail the class check, instead of passing on the previous row's detail.
            main.MdiArea->setActiveSubWindow(summary->SubWindow());
        }
    }
}

// The same books are grouped by client, department and item. Each grouping comes to quantity 35
// and amount 259, with returns of 6 and 24, so a bill lost or counted twice in one grouping shows
// up against the others.
TEST_F(SalesWindowsTest, TheSummariesShowEachGroupWithItsReturns)
{
    const QStringList columns = {"Quantity", "Sums", "BackQty", "BackSum"};
    pressItem<TFrmOutCondDlt>("NQryOutClient");
    // C4's sales were all returned: its row stands, its returns equal to its sales.
    EXPECT_EQ(rows(find<queries::TFrmOutClient>(), QStringList{"Client"} + columns),
              (QStringList{"C1|23|153|2|12", "C2|5|78|0|0", "C3|3|16|0|0", "C4|4|12|4|12"}));
    // 153 + 78 + 16 + 12 = 259: the footer adds the sales and does not take the returns off.
    EXPECT_EQ(footer(find<queries::TFrmOutClient>(), "Sums"), "259.00");

    pressItem<TFrmOutCondDlt>("NQryOutDept");
    auto* dept = find<queries::TFrmOutDept>();
    // The bill without a department forms one row with an empty department.
    EXPECT_EQ(rows(dept, QStringList{"Department"} + columns),
              (QStringList{"|5|78|0|0", QStringLiteral("销售一部|26|169|2|12"), QStringLiteral("销售二部|4|12|4|12")}));
    // An empty department is a key like the others: the drill from this row must list bill 2's
    // lines alone, not fall back to all departments.
    ASSERT_TRUE(dept->ADOQueryBill.locate("Department", ""));
    dept->BtLook->trigger();
    EXPECT_EQ(lines(find<queries::TFrmOutGoodsDlt>()), (QStringList{"2:G1", "2:G3"}));

    pressItem<TFrmOutCondDlt>("NQrySaleBack");
    auto* back = find<queries::TFrmSaleBackGoods>();
    // Item codes sort as text, which puts G12 before G2.
    EXPECT_EQ(rows(back, {"GoodsId", "OutQty", "OutSum", "BackQty", "BackSum"}),
              (QStringList{"G1|13|78|2|12", "G12|2|4|0|0", "G2|15|45|4|12", "G3|4|120|0|0", "G4|1|12|0|0"}));
    // "退货明细" lists the item's return lines under the same condition.
    ASSERT_TRUE(back->ADOQueryBill.locate("GoodsId", "G2"));
    back->DrillButtons.at(1)->trigger();
    auto* returns = find<queries::TFrmOutBack>();
    ASSERT_TRUE(returns);
    // The one return line carries 4 and 12, the same BackQty and BackSum that G2's row shows
    // above.
    EXPECT_EQ(rows(returns, {"BillNo", "GoodsId", "Quantity", "Sums"}), QStringList{test::SalesReturn(2) + "|G2|4|12"});
}

TEST_F(SalesWindowsTest, TheDoubleClickOfASummaryDrillsAndOfALineWindowOpensTheBill)
{
    pressItem<TFrmOutCondDlt>("NQrySaleBackClient");
    auto* stats = find<queries::TFrmSaleBackClient>();
    ASSERT_TRUE(stats->ADOQueryBill.locate("Client", "C1"));
    // Calls the grid's handler directly with the grid as sender, so no mouse position or visible
    // cell is involved.
    stats->DBGridEh1->OnDblClick(stats->DBGridEh1);
    auto* lines = find<queries::TFrmOutClientDlt>();
    ASSERT_TRUE(lines);
    // The local variable lines hides the fixture's method of that name, hence this->.
    EXPECT_EQ(this->lines(lines), (QStringList{"1:G1", "1:G2", "6:G2", "6:G3"})) << "the double click is 销售明细";

    ASSERT_TRUE(lines->ADOQueryBill.locate("BillNo", test::SalesBill(6)));
    lines->DBGridEh1->OnDblClick(lines->DBGridEh1);
    auto* bill = find<sales::TFrmBillOut>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), test::SalesBill(6));
    // Bill 6 appeared above with two lines, G2 and G3, and the opened bill must hold both.
    EXPECT_EQ(bill->AdoqBillDlt.recordCount(), 2);
    // Changing and copying are barred in a bill opened from a query, while printing stays
    // available.
    EXPECT_FALSE(bill->BtEdit->isEnabled());
    EXPECT_FALSE(bill->BtCopy->isEnabled());
    EXPECT_TRUE(bill->BtPrint->isEnabled());

    pressItem<TFrmOutCondDlt>("NQryOutBack");
    auto* back = find<queries::TFrmOutBack>();
    EXPECT_EQ(back->BtLook->text(), QStringLiteral("查看单据"));
    ASSERT_TRUE(back->ADOQueryBill.locate("BillNo", test::SalesReturn(1)));
    back->BtLook->trigger();
    // A return number has to open the return's own window class, not the sales bill's.
    auto* returned = find<sales::TFrmBillOutT>();
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->EditNo->text(), test::SalesReturn(1));
    EXPECT_FALSE(returned->BtDelete->isEnabled());
}

TEST_F(SalesWindowsTest, TheOrderWindowShowsOpenLinesFirstAndSwitchesAtOnce)
{
    pressItem<TFrmOutCondDlt>("NQryOutOrder");
    auto* w = find<queries::TFrmOutOrder>();
    ASSERT_TRUE(w);
    // The window starts on the open lines. Rb1 lists all lines and Rb3 the complete ones.
    EXPECT_TRUE(w->Rb2->isChecked());
    const QStringList columns = {"GoodsId", "Quantity", "BeQuantity"};
    EXPECT_EQ(rows(w, columns), QStringList{"G1|10|0"});
    // The click alone refills the list; no condition dialog is scripted here.
    w->Rb1->click();
    EXPECT_EQ(rows(w, columns), (QStringList{"G1|10|0", "G2|5|6", "G3|2|2"}));
    // 0 + 6 + 2 = 8: the footer adds what was delivered, including the one piece of G2 beyond the
    // 5 ordered.
    EXPECT_EQ(footer(w, "BeQuantity"), "8.00");
    w->Rb3->click();
    EXPECT_EQ(rows(w, columns), (QStringList{"G2|5|6", "G3|2|2"})) << "delivered in excess counts as complete";

    // The re-query selects by the current choice; a row opens its order.
    script.dialog<TFrmOutCondDlt>([](TFrmOutCondDlt& d) {
        // G3 is fully delivered (2 of 2), so it is found only because the choice of complete
        // lines, made with Rb3, survives the new search.
        d.EditGoods->setText("G3");
        d.BtConfirm->click();
    });
    w->BtFind->trigger();
    EXPECT_EQ(rows(w, columns), QStringList{"G3|2|2"});
    w->BtLook->trigger();
    auto* order = find<sales::TFrmOrderOut>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->EditNo->text(), test::SalesOrder);
}

TEST_F(SalesWindowsTest, TheDiscountWindowListsEachDiscountedBillAndOpensIt)
{
    pressItem<TFrmOutCondDlt>("NQryOutyh");
    auto* w = find<queries::TFrmOutClientDec>();
    ASSERT_TRUE(w);
    // Only bill 1 carries a discount. Its 75 less 5 is the 70 that the salesman analysis shows as
    // SaleSum.
    EXPECT_EQ(rows(w, {"Client", "BillNo", "TotalSum", "BackSum", "DecSum"}),
              QStringList{"C1|" + test::SalesBill(1) + "|75|12|5"});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户优惠汇总"));
    EXPECT_EQ(w->QueryTitle, QStringLiteral("客户优惠汇总"));
    EXPECT_EQ(footer(w, "DecSum"), "5.00");
    // A widget placed in a QToolBar is shown and hidden through its action, so the button's action
    // is looked up and its visibility tested.
    for (QAction* a : w->ToolBar1->actions())
        if (w->ToolBar1->widgetForAction(a) == w->BtInterface) EXPECT_FALSE(a->isVisible());
    w->BtLook->trigger();
    auto* bill = find<sales::TFrmBillOut>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), test::SalesBill(1));
}

// In each row NotPaySum is SaleSum less PaySum, and GraspSum is SaleSum less BackSum and CostSum:
// for bill 1, 70 − 20 = 50 and 70 − 12 − 42 = 16. CostSum can be negative when the goods returned
// carry more cost than those sold, as in bill 5: 12 − 12 + 2 = 2.
TEST_F(SalesWindowsTest, TheSalesmanAnalysisShowsEachBillsMoneyAndDrillsIntoTheSalesmansLines)
{
    pressItem<queries::TFrmOutCondOper>("NQryOutOperationer");
    auto* w = find<queries::TFrmOutOperationersa>();
    ASSERT_TRUE(w);
    // Sold less the discount, received, still owed, returned, the cost less what came back, and
    // the gain that is left.
    EXPECT_EQ(rows(w, {"BillNo", "Operationer", "SaleSum", "PaySum", "NotPaySum", "BackSum", "CostSum", "GraspSum"}),
              (QStringList{test::SalesBill(1) + "|Y1|70|20|50|12|42|16", test::SalesBill(2) + "|Y2|78|0|78|0|52|26",
                           test::SalesBill(5) + "|Y2|12|0|12|12|-2|2", test::SalesBill(6) + "|Y1|78|0|78|0|52|26",
                           test::SalesBill(3) + "|Y1|16|0|16|0|10|6"}));
    // The footers keep the same relation as the rows: 254 − 20 = 234 still owed, and 254 − 24 −
    // 154 = 76 gained.
    for (const auto& [column, sum] : {std::pair{"SaleSum", "254.00"}, std::pair{"PaySum", "20.00"}, std::pair{"NotPaySum", "234.00"},
                                      std::pair{"BackSum", "24.00"}, std::pair{"CostSum", "154.00"}, std::pair{"GraspSum", "76.00"}})
        EXPECT_EQ(footer(w, column), sum) << column;

    // A receipt settling part of bill 2 counts as received.
    db().execute("INSERT INTO DetailGet (FundBillNo, BillNo, ThisPay, ThisDecSum) VALUES ('SK24031500009', :b, 30, 1)",
                 {{":b", test::SalesBill(2)}});
    script.dialog<queries::TFrmOutCondOper>([](queries::TFrmOutCondOper& d) {
        d.EditClient->setText(QStringLiteral("客户乙"));
        d.BtConfirm->click();
    });
    w->BtFind->trigger();
    // The discount given with the receipt settles the debt too: 30 + 1 = 31 received, leaving 78 −
    // 31 = 47.
    EXPECT_EQ(rows(w, {"BillNo", "PaySum", "NotPaySum"}), QStringList{test::SalesBill(2) + "|31|47"});

    // The drill keeps the client by name and the range period, and adds the salesman.
    w->BtLook->trigger();
    auto* lines = find<queries::TFrmOutOperationerDlt>();
    ASSERT_TRUE(lines);
    EXPECT_EQ(this->lines(lines), (QStringList{"2:G1", "2:G3"}));
    EXPECT_EQ(lines->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
}

TEST_F(SalesWindowsTest, TheSalesBillOpensItsHistoryNewestFirst)
{
    // The sales bill only hands over a request through this opener; the test connects it to the
    // query window that shows the history.
    sales::SetSalesHistoryOpener([](const sales::SalesHistoryRequest& r) {
        queries::ShowSalesHistory(r.Where, r.DateCaption, r.CaptionText);
    });
    auto* bill = core::ShowMdiChild<sales::TFrmBillOut>();
    bill->EditClient->SetCodeAndName("C1", QStringLiteral("客户甲"));
    // The history is asked for the bill's client and the item of its current line, so both are
    // filled in before the button is pressed.
    bill->AdoqBillDlt.append();
    bill->AdoqBillDlt.fieldByName("GoodsId").setText("G1");
    bill->AdoqBillDlt.post();
    bill->BtData->click();
    // The opener is shared beyond this test. It is reset before the assertions, because a failing
    // ASSERT returns at once and would leave it set.
    sales::SetSalesHistoryOpener(nullptr);
    auto* history = find<queries::TFrmOutGoodsDlt>();
    ASSERT_TRUE(history);
    EXPECT_EQ(lines(history), (QStringList{"1:G1", "4:G1"}));
    // The period starts on 1 January, not on the 1 March the other windows show, and client and
    // item are captioned by name.
    EXPECT_EQ(history->LbCaption->text(), QStringLiteral("日期: 从2024-01-01 到 2024-03-15  客户:客户甲  商品:螺丝  "));
    bill->SetState(0);
}

TEST_F(SalesWindowsTest, PrintingTheGoodsReturnStatisticsPutsTheGoodsOrderBack)
{
    pressItem<TFrmOutCondDlt>("NQrySaleBack");
    auto* w = find<queries::TFrmSaleBackGoods>();
    ASSERT_TRUE(w);
    // By amount the order is 120, 78, 45, 12, 4, which differs from the item order, so the
    // reordering after printing can be seen.
    w->ADOQueryBill.setSort("OutSum DESC");
    EXPECT_EQ(rows(w, {"GoodsId"}), (QStringList{"G3", "G1", "G2", "G4", "G12"}));
    script.dialog<QPrintDialog>([](QPrintDialog&) {});
    w->N1->trigger();
    EXPECT_EQ(rows(w, {"GoodsId"}), (QStringList{"G1", "G12", "G2", "G3", "G4"}));

    // The other windows keep the order they were put in.
    pressItem<TFrmOutCondDlt>("NQrySaleBackClient");
    auto* clients = find<queries::TFrmSaleBackClient>();
    // Descending order differs from the order the window opens in, so a reset by printing would
    // show.
    clients->ADOQueryBill.setSort("Client DESC");
    script.dialog<QPrintDialog>([](QPrintDialog&) {});
    clients->N1->trigger();
    EXPECT_EQ(rows(clients, {"Client"}), (QStringList{"C4", "C3", "C2", "C1"}));
}
