// The chronological cost repair: a table of small ledgers replayed, each checked in its bill
// lines, its ledger rows and its stock row, against the books' rule and the stock rebuild; the
// guards through the ledger window in their order; every write failed in turn; a second run.

#include "admin/StockRepair.h"
#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/CostRepair.h"
#include "ledgers/stock/uStockDlt.h"
#include "stock/StockReader.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/stock/StockLedgerBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace test {
namespace {

// What one move should look like after the repair. Entries pair with RepairCase::moves by index,
// and a lineCost of kNone skips the bill line check for that row.
struct Expected {
    double lineCost;   // the bill line's cost after the repair (NaN: the row has no line written)
    double ledgerCost; // the ledger cost on the side the row carries
    double price;      // the ledger price on that side
};

// One small ledger for goods A in storage S1: an opening balance, the moves posted on top of it,
// and the stock row expected at the end. The moves and expected lists must have the same length,
// since the test indexes expected by the move's position without checking.
struct RepairCase {
    const char* name;
    double openQty, openSum;
    std::vector<Move> moves;
    std::vector<Expected> expected;
    double stockQty, stockSum, stockPrice;
};

// This has to be a number that equals itself, because the test skips the line check with !=. NaN
// differs even from itself, so it would never skip.
constexpr double kNone = -12345;

// In the first case 10 units for 50 plus 10 for 70 make 20 for 120, an average of 6; the sale of
// 15 then costs 90 and leaves 5 for 30. In the second, 3 units for 10 give 3.33 for the first
// sale, and the last two units take the remaining 6.67 instead of 2 × 3.33 = 6.66, so no amount
// stays behind on an empty stock.
const std::vector<RepairCase>& Cases()
{
    // In the case landing on 0, the sale of 5 costs 0 and the receipt of 5 for 40 leaves quantity
    // 0 with amount 40. No average exists there, so the next receipt is costed at the in price 8,
    // giving 1 unit for 48. In the assembly case 7 for 35 plus 2 for 30 average 7.22; taking one
    // off leaves 8 for 57.78, and the stock price is that quotient unrounded, unlike the row
    // prices.
    static const std::vector<RepairCase> cases = {
        {"purchase then sale at the new average",
         10, 50,
         {{"进货入仓", "2024-03-02", 10, 70, 0, 0, 7}, {"销售出仓", "2024-03-03", 0, 0, 15, 1}},
         {{kNone, 70, 7}, {90, 90, 6}},
         5, 30, 6},
        {"the last units take the residue",
         3, 10,
         {{"销售出仓", "2024-03-02", 0, 0, 1, 0}, {"销售出仓", "2024-03-03", 0, 0, 2, 0}},
         {{3.33, 3.33, 3.33}, {6.67, 6.67, 3.33}},
         0, 0, 9.5},
        {"a sales return at the average",
         10, 60,
         {{"销售退货", "2024-03-02", 0, 0, -2, -1}},
         {{12, -12, 6}},
         12, 72, 6},
        {"a receipt landing on 0 takes its in price",
         0, 0,
         {{"销售出仓", "2024-03-02", 0, 0, 5, 0}, {"进货入仓", "2024-03-03", 5, 40, 0, 0, 8},
          {"其他入仓", "2024-03-04", 1, 0, 0, 0}},
         {{0, 0, 0}, {kNone, 40, 8}, {8, 8, 8}},
         1, 48, 48},
        {"a cost adjustment moves the price, not the quantity",
         10, 50,
         {{"成本调价", "2024-03-02", 0, 20, 0, 0}, {"销售出仓", "2024-03-03", 0, 0, 5, 0}},
         {{kNone, 20, 0}, {35, 35, 7}},
         5, 35, 7},
        {"a final 0 takes the last purchase price",
         4, 20,
         {{"销售出仓", "2024-03-02", 0, 0, 4, 0}},
         {{20, 20, 5}},
         0, 0, 9.5},
        {"reversal rows on both sides",
         10, 50,
         {{"进货退货", "2024-03-02", -2, -10, 0, 0, 5}, {"进货退货", "2024-03-03", 0, 0, -2, -10},
          {"销售出仓", "2024-03-04", 0, 0, 4, 0}, {"销售退货", "2024-03-05", 0, 0, -1, 0},
          {"销售退货", "2024-03-06", -1, 0, 0, 0}},
         {{kNone, -10, 5}, {kNone, -10, 0}, {20, 20, 5}, {5, -5, 5}, {-5, -5, 5}},
         6, 30, 5},
        {"material returns in either convention",
         10, 50,
         {{"领料出仓", "2024-03-02", 0, 0, 4, 0}, {"退料入仓", "2024-03-03", 0, 0, -2, 0},
          {"退料入仓", "2024-03-04", 1, 0, 0, 0}},
         {{20, 20, 5}, {10, -10, 5}, {5, 5, 5}},
         9, 45, 5},
        {"assembly out at the average, in at its own cost",
         10, 50,
         {{"组拆出仓", "2024-03-02", 0, 0, 3, 0}, {"组拆入仓", "2024-03-03", 2, 30, 0, 0, 15},
          {"调整库存", "2024-03-04", -1, 0, 0, 0}},
         {{15, 15, 5}, {kNone, 30, 15}, {-7.22, -7.22, 7.22}},
         8, 57.78, 57.78 / 8},
    };
    return cases;
}

class CostRepairTest : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override { InstallLedgerBase(db()); }
    // Reads the one ledger row of a bill. Callers use positions in the SELECT list: 1 and 2 are
    // the cost and price of the in side, 4 and 5 those of the out side, so reordering the columns
    // breaks the checks.
    QVariantList ledgerRow(const QString& bill)
    {
        db::Statement st(db(), QStringLiteral("SELECT InQty, InCostSum, Inprice, OutQty, OutCostSum, OutPrice, OpType "
                                              "FROM GsInOutDlt WHERE BillNo = :b"));
        st.bind(QStringLiteral(":b"), bill);
        st.step();
        QVariantList v;
        for (int i = 0; i < 7; ++i) v << st.value(i);
        return v;
    }
    // Reads the cost from the bill line itself, so a repair that updated only the ledger would be
    // noticed. DetailGsC keeps the amount in Sums, the other line tables in CostSum.
    double lineCost(const QString& op, const QString& bill)
    {
        const QString table = LineTable(op);
        const QString column = table == u"DetailGsC" ? QStringLiteral("Sums") : QStringLiteral("CostSum");
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE BillNo = :b").arg(column, table), {{":b", bill}}).toDouble();
    }
};

TEST_F(CostRepairTest, ReplaysEachLedgerIntoLinesLedgerAndStock)
{
    int n = 0;
    for (const RepairCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets its own account set, numbered 101, 102 and so on, so one ledger cannot
        // leak into the next. The base data is installed again below because SetUp filled only the
        // set that was open then.
        dm->OpenFolder(installation.createAccountSet(QStringLiteral("1%1").arg(++n, 2, 10, QChar(u'0'))));
        InstallLedgerBase(db());
        Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), c.openQty, c.openSum);
        QStringList bills;
        for (const Move& m : c.moves) bills << Post(db(), m);
        SettleStock(db());

        // An ASSERT inside the loop ends the whole test, so the cases after a failed repair are
        // not run.
        ASSERT_EQ(ledgers::RepairCostInDateOrder(db(), QStringLiteral("A"), QStringLiteral("S1"), 2, 2),
                  ledgers::CostRepairResult::Repaired);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            SCOPED_TRACE(bills[i].toStdString());
            const Move& m = c.moves[i];
            const Expected& e = c.expected[i];
            const QVariantList row = ledgerRow(bills[i]);
            // A row belongs to the out side if it has an out quantity, even a negative one, or if
            // it carries only an out cost. A cost adjustment of 0 units and 20 in cost therefore
            // reads as an in row, as does a purchase return of -2 in.
            const bool outSide = m.outQty != 0 || (m.inQty == 0 && m.outCost != 0);
            EXPECT_NEAR(row[outSide ? 4 : 1].toDouble(), e.ledgerCost, 1e-9);
            EXPECT_NEAR(row[outSide ? 5 : 2].toDouble(), e.price, 1e-9);
            // The line's sign can differ from the ledger's: a sales return with out quantity -2 at
            // 6 has -12 in the ledger but 12 on its line.
            if (e.lineCost != kNone) EXPECT_NEAR(lineCost(QString::fromUtf8(m.opType), bills[i]), e.lineCost, 1e-9);
        }
        const stock::StockRow s = stock::ReadStockRow(db(), QStringLiteral("A"), QStringLiteral("S1"));
        EXPECT_NEAR(s.quantity, c.stockQty, 1e-9);
        EXPECT_NEAR(s.costSum, c.stockSum, 1e-9);
        EXPECT_NEAR(s.costPrice, c.stockPrice, 1e-9);
        EXPECT_EQ(StockAgainstLedger(db()), QStringList());

        // A second run changes nothing, and the rebuild from the books agrees with the stock row.
        const auto once = SnapshotTables(db());
        ledgers::RepairCostInDateOrder(db(), QStringLiteral("A"), QStringLiteral("S1"), 2, 2);
        EXPECT_EQ(SnapshotDifference(once, SnapshotTables(db())), "");
        // The rebuild writes to the stock, so it must follow the comparison of snapshots. Its
        // result is held against s, read after the first repair; only quantity and amount are
        // compared, not the price.
        admin::RebuildGoodsStock(db(), 2);
        const stock::StockRow rebuilt = stock::ReadStockRow(db(), QStringLiteral("A"), QStringLiteral("S1"));
        EXPECT_NEAR(rebuilt.quantity, s.quantity, 1e-9);
        EXPECT_NEAR(rebuilt.costSum, s.costSum, 1e-9);
    }
}

// A has a stock row but no movements, while B has no stock row at all, so the two calls end with
// different results.
TEST_F(CostRepairTest, AnEmptyLedgerOrAMissingStockRowChangesNothing)
{
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 10, 50);
    // 4.2 differs from the average 50 / 10 = 5, so a run that recalculated the price despite the
    // empty ledger would show up in the snapshots.
    db().execute(QStringLiteral("UPDATE GoodsStock SET CostPrice = 4.2"));
    const auto before = SnapshotTables(db());
    EXPECT_EQ(ledgers::RepairCostInDateOrder(db(), QStringLiteral("A"), QStringLiteral("S1"), 2, 2),
              ledgers::CostRepairResult::NoLedger);
    EXPECT_EQ(ledgers::RepairCostInDateOrder(db(), QStringLiteral("B"), QStringLiteral("S1"), 2, 2),
              ledgers::CostRepairResult::NotOneStockRow);
    EXPECT_EQ(SnapshotDifference(before, SnapshotTables(db())), "");
}

// The button of the ledger window, as the user reaches it through "进销存明细帐".
class CostRepairWindowTest : public CostRepairTest {
protected:
    // Posts the books of the first replay case, with the sale carrying a wrong cost of 1. The menu
    // must be wired before its item is triggered, and the window can be found only after that.
    void SetUp() override
    {
        CostRepairTest::SetUp();
        Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 10, 50);
        Post(db(), {"进货入仓", "2024-03-02", 10, 70, 0, 0, 7});
        Post(db(), {"销售出仓", "2024-03-03", 0, 0, 15, 1});
        SettleStock(db());
        main.MarkSessionStarted();
        main.show();
        ledgers::WireMainWindow(main);
        main.Item(QStringLiteral("NQryStockDlt"))->trigger();
        w = FindMdiWindow<ledgers::TFrmStockDlt>(main);
    }
    void TearDown() override { CloseMdiWindows(main); }
    // The text is what the user sees and the tooltip holds the picked Id. The Ids are A and S1
    // whatever names are passed, so a test needing another Id sets the tooltip afterwards.
    void choose(const char* goods, const char* storage)
    {
        w->EditGoods->setText(QString::fromUtf8(goods));
        w->EditGoods->setToolTip(QStringLiteral("A"));
        w->EditStorage->setText(QString::fromUtf8(storage));
        w->EditStorage->setToolTip(QStringLiteral("S1"));
    }
    // Clicks the repair button with one OK ready for a message box and returns the texts shown by
    // that click alone.
    QStringList press()
    {
        script.clear();
        script.answer(QMessageBox::Ok);
        w->SbtXfCost->click();
        return script.texts();
    }
    core::TFrmMain main;
    DialogScript script;
    ledgers::TFrmStockDlt* w = nullptr;
};

// Each step removes the obstacle just reported, so the next message proves the order: closed
// month, add right, goods, storage, then a single stock row.
TEST_F(CostRepairWindowTest, GuardsComeInOrderAndChangeNothing)
{
    ASSERT_NE(w, nullptr);
    const auto before = SnapshotTables(db());
    db().execute(QStringLiteral("INSERT INTO Monstat (Years, Months) VALUES (2024, 2)"));
    // Taken after the month row is inserted, so that the test's own insert does not count as a
    // change.
    const auto closed = SnapshotTables(db());
    EXPECT_EQ(press(), QStringList{QStringLiteral("已经月结了,请先全部反月结,否则不能进行!")});
    EXPECT_EQ(SnapshotDifference(closed, SnapshotTables(db())), "");
    db().execute(QStringLiteral("DELETE FROM Monstat"));

    db().execute(QStringLiteral("UPDATE UserModule SET RAdd = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmBillChgPrice'"));
    loginAs(QStringLiteral("Admin"));
    EXPECT_EQ(press(), QStringList{QStringLiteral("对不起,你没有新增权限!")});
    db().execute(QStringLiteral("UPDATE UserModule SET RAdd = '√' WHERE ModuleId = 'FrmBillChgPrice'"));
    loginAs(QStringLiteral("Admin"));

    EXPECT_EQ(press(), QStringList{QStringLiteral("请先选择商品,否则不能进行!")});
    w->EditGoods->setText(QStringLiteral("螺丝"));
    EXPECT_EQ(press(), QStringList{QStringLiteral("请先选择仓库,否则不能进行!")});
    choose("螺丝", "二号仓");
    // A has stock only in S1, so this pair matches no stock row and reaches the last guard.
    w->EditStorage->setToolTip(QStringLiteral("S2"));
    EXPECT_EQ(press(), QStringList{QStringLiteral("请重新选择商品和仓库,请选择一个商品,否则不能进行!")});
    // Comparing with the first snapshot works because the month row was deleted and the add right
    // set back to √ above.
    EXPECT_EQ(SnapshotDifference(before, SnapshotTables(db())), "");
}

// No answer is queued, and the empty list of texts shows that a successful repair raises no
// message. The sale posted at cost 1 becomes 15 × 6 = 90, and the closing row shows the remaining
// 120 - 90 = 30 without the query button being pressed.
TEST_F(CostRepairWindowTest, RepairsAndListsTheLedgerAgain)
{
    choose("螺丝", "一号仓");
    script.clear();
    w->SbtXfCost->click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT OutCostSum FROM GsInOutDlt WHERE OpType = '销售出仓'")).toDouble(), 90, 1e-9);
    ASSERT_TRUE(w->ADOQueryBill.isActive());
    w->ADOQueryBill.last();
    EXPECT_EQ(w->ADOQueryBill.fieldByName(QStringLiteral("OpType")).asString(), QStringLiteral("期末结存"));
    EXPECT_NEAR(w->ADOQueryBill.fieldByName(QStringLiteral("StkSum")).asFloat(), 30, 1e-9);
}

// Calls RepairCost directly instead of clicking, so that its result reaches the helper.
TEST_F(CostRepairWindowTest, EveryFailedWriteLeavesNoTrace)
{
    choose("螺丝", "一号仓");
    ExpectEveryFailureLeavesNoTrace(db(), "cost repair", [this] { return w->RepairCost(); }, "存盘失败！", 4);
}

} // namespace
} // namespace test
