// The assembly and disassembly bill's save, edit and delete through the store its window uses:
// the out-lines leave at the stock's cost ("组拆出仓"), the in-lines enter at their own amount
// ("组拆入仓") at every save whatever Ischeck says; an edit is a round trip that keeps the stored
// out-lines' cost; a delete takes the in-lines out at their amount; and the checks before a save
// and a delete, with the cost price asked for goods without stock written only by the save.

#include "bills/preturn/InputCostPrice.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "stock/production/CombBillRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using test::StockLine;

namespace {

// Runs the bill's checks and its store without a window. A save first passes its lines to the
// check and goes on to the store only if that agrees; a delete is checked in the same way. Both
// steps share one rules object, which holds the header and the stock rows the check wants created,
// so the check has to run before the write. The tests then compare stock, ledger and line costs as
// text, and use table snapshots where nothing may have changed.
class CombBillTest : public ::testing::Test, public test::SessionFixture {
protected:
    // Each test starts with 10 of A1 at cost 5 in storage A, and parts go from A to B. The stock
    // data goes in first because PutStock builds on it.
    void SetUp() override
    {
        test::InstallStockData(db());
        test::PutStock(db(), "A1", "A", 10, 5, 50);
        stock::CombBillHeader& h = rules.Header;
        h.Dates = core::Session().BusinessDate;
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.Remark = QStringLiteral("备");
        h.StorageOut = "A";
        h.StorageIn = "B";
    }
    // Fault injection and the session settings outlive the fixture object, so they are reset here,
    // which also covers a test that stopped at a failed assertion.
    void TearDown() override
    {
        db::faults::reset();
        core::Session().AcctSettings.Ischeck = false;
        core::Session().AcctSettings.IfExcess = false;
    }

    // Built anew for each call over the same rules object. The in-lines are the store's main
    // detail table and the out-lines an extra one, and this fixes the order in which Save takes
    // its lists.
    BillStore store()
    {
        BillStore s(db(), rules);
        s.MasterTable = "GoodsComb";
        s.DetailTable = stock::kCombInTable;
        s.ExtraLineTables = {stock::kCombOutTable};
        return s;
    }
    // Checks, then saves like the window; the number saved, empty when refused or failed.
    QString save(const QString& shown, const QList<BillRecord>& out, const QList<BillRecord>& in)
    {
        stock::CombBillCheckInput c;
        c.Dates = rules.Header.Dates;
        c.StorageOutText = rules.Header.StorageOut;
        c.StorageInText = rules.Header.StorageIn;
        // The placeholder for a new bill becomes an empty number, so the check sees a stored
        // number only for an edit.
        c.StoredBillNo = BillStore::IsUnsavedNumber(shown) ? QString() : shown;
        c.OutLines = out;
        c.InLines = in;
        auto ask = [](const QString&, const QString&) -> std::optional<double> { return askedPrice; };
        // The check only collects the missing stock rows in PendingStockRows. Writing them is left
        // to the save, so a refusal here leaves the tables as they were.
        if (!stock::CheckCombBill(db(), c, ask, rules.PendingStockRows)) return QString();
        BillStore s = store();
        // In-lines first, then out-lines, matching DetailTable and ExtraLineTables. Swapped, the
        // parts would be stored as products.
        return s.Save(shown, {in, out}) == BillStore::Result::Done ? s.SavedNumber() : QString();
    }
    // The && keeps the store from being touched when the check refuses.
    bool remove(const QString& number)
    {
        return stock::CheckCombBillDelete(db(), number) && store().Delete(number) == BillStore::Result::Done;
    }
    // The stored lines of one grid, as the window reloads them for an edit.
    QList<BillRecord> stored(const QString& table, const QString& number)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text; the bill
        // number is bound. The left join keeps a line whose goods record is missing, and ItemIndex
        // keeps the lines in their stored order.
        db::Statement st(db(), "SELECT d.*, g.Name AS GoodsName FROM " + table +
                                   " d LEFT JOIN Goods g ON g.Id = d.GoodsId WHERE BillNo = :n ORDER BY ItemIndex");
        st.bind(":n", number);
        QList<BillRecord> out;
        while (st.step()) out.append(BillRecord::fromStatement(st));
        return out;
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    // A row fills either the in side or the out side. ifnull turns the other side into zeros, so
    // an entry reads "in 1/12/12 out 0/0/0".
    QString ledger()
    {
        return test::formatted(db(),
                               "select OpType, GoodsId, StorageNo, ifnull(InQty, 0), ifnull(Inprice, 0), ifnull(InCostSum, 0), "
                               "ifnull(OutQty, 0), ifnull(OutPrice, 0), ifnull(OutCostSum, 0), Brief from GsInOutDlt order by Id",
                               "%1 %2%3 in %4/%5/%6 out %7/%8/%9 %10", {}, "; ");
    }
    // One "price/sum" pair for each line, separated by spaces, such as "5/10 7/7" for two lines.
    QString lineCosts(const QString& table)
    {
        return test::joined(db(), "select CostPrice, CostSum from " + table + " order by BillNo, ItemIndex");
    }

    // Static because the question callback in save() captures nothing. An empty value stands for a
    // cancelled question, and what one test leaves here is still there for the next.
    static inline std::optional<double> askedPrice;
    stock::CombBillRules rules;
    test::DialogScript script;
};

} // namespace

TEST_F(CombBillTest, PartsLeaveAtStockCostAndTheProductEntersAtItsAmountWhateverIscheckSays)
{
    // Stock already in B makes the averaging visible: 2 at 3 plus 1 at 12 gives 3 with a sum of
    // 18, so the cost becomes 6.
    test::PutStock(db(), "A2", "B", 2, 3, 6);
    for (bool ischeck : {false, true}) {
        SCOPED_TRACE(ischeck ? "Ischeck on" : "Ischeck off");
        core::Session().AcctSettings.Ischeck = ischeck;
        // Taken inside the loop, so each setting has to bring the tables back to its own starting
        // point.
        const auto start = test::SnapshotTables(db());
        const QString no = save("新单", {StockLine("A1", 2, 5, "A")}, {StockLine("A2", 1, 12, "B")});
        ASSERT_FALSE(no.isEmpty());
        EXPECT_TRUE(no.startsWith("ZC"));
        EXPECT_EQ(test::StockText(db(), "A1", "A"), "8/5/40");
        EXPECT_EQ(test::StockText(db(), "A2", "B"), "3/6/18");
        // The in-line is posted before the out-line, although the goods physically leave first.
        EXPECT_EQ(ledger(), "组拆入仓 A2B in 1/12/12 out 0/0/0 组拆入仓【香蕉】 仓库:二号仓:王五:备; "
                            "组拆出仓 A1A in 0/0/0 out 2/5/10 组拆出仓【苹果】仓库:一号仓:王五:备");
        EXPECT_EQ(lineCosts("DetailComb1") + " | " + lineCosts("DetailComb2"), "5/10 | 12/12");
        // The stock flag is never written: the bill always posts.
        EXPECT_EQ(one("select IsRk from GoodsComb"), "0");
        EXPECT_TRUE(test::StockAgainstLedger(db()).isEmpty());
        ASSERT_TRUE(remove(no));
        // The in-line goes out at its own 12 and not at the averaged 6: 18 - 12 = 6 for 2 pieces
        // restores the cost of 3.
        EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
    }
}

TEST_F(CombBillTest, AnUnchangedEditIsARoundTripAndANewOutLineGoesAtTheCurrentCost)
{
    const QString no = save("新单", {StockLine("A1", 2, 5, "A")}, {StockLine("A2", 1, 12, "B")});
    ASSERT_FALSE(no.isEmpty());
    const QString before = test::StockText(db(), "A1", "A") + " " + test::StockText(db(), "A2", "B") + " | " + ledger();
    // Getting the same number back shows that the bill was edited in place and not saved as a new
    // one.
    ASSERT_EQ(save(no, stored("DetailComb1", no), stored("DetailComb2", no)), no);
    // The ledger text holds no ids, so equality means the old postings were replaced and not
    // followed by reversing ones.
    EXPECT_EQ(test::StockText(db(), "A1", "A") + " " + test::StockText(db(), "A2", "B") + " | " + ledger(), before);

    // The stock's cost moves on; the stored out-line keeps its 5, a new one leaves at today's cost.
    db().execute("update GoodsStock set Quantity = 8, CostPrice = 7, CostSum = 56 where GoodsId = 'A1' and StorageNo = 'A'");
    // Undoing the stored line brings 8/56 to 10/66. The line then leaves again at its old 5,
    // giving 8/56, and the new one at 7, giving 7/49. Repricing the stored line at today's cost
    // would take 14 instead of 10.
    ASSERT_EQ(save(no, stored("DetailComb1", no) + QList<BillRecord>{StockLine("A1", 1, 7, "A")}, stored("DetailComb2", no)),
              no);
    EXPECT_EQ(lineCosts("DetailComb1"), "5/10 7/7");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "7/7/49");
    EXPECT_EQ(test::StockText(db(), "A2", "B"), "1/12/12");
}

// The delete takes the piece out at its line price of 12 from a stock now valued at 10, so the
// quantity is 0 and the sum 10 - 12 = -2. With no quantity to divide by, the cost price becomes
// (12 + 10) / 2 = 11.
TEST_F(CombBillTest, ADeleteThatEmptiesTheProductsStockLeavesTheMeanOfLinePriceAndCostPrice)
{
    const QString no = save("新单", {StockLine("A1", 2, 5, "A")}, {StockLine("A2", 1, 12, "B")});
    ASSERT_FALSE(no.isEmpty());
    db().execute("update GoodsStock set CostPrice = 10, CostSum = 10 where GoodsId = 'A2' and StorageNo = 'B'");
    ASSERT_TRUE(remove(no));
    EXPECT_EQ(test::StockText(db(), "A2", "B"), "0/11/-2");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
}

TEST_F(CombBillTest, TheChecksRefuseWithTheirTextsAndWriteNothing)
{
    // One piece in B, so an in-line of -2 is short by 1.
    test::PutStock(db(), "A2", "B", 1, 3, 3);
    const struct {
        const char* name;
        QList<BillRecord> out;
        QList<BillRecord> in;
        bool ifExcess;
        // The one message expected; empty means the save must succeed. Shortages are judged on the
        // total per goods: two lines of 6 make 12 against 10, short by 2, though each alone would
        // fit.
        const char* refusal;
    } cases[] = {
        {"out-lines only", {StockLine("A1", 2, 5, "A")}, {}, false, "请输入业务明细数据,否则不能保存!"},
        {"an in-line of quantity 0", {}, {StockLine("A2", 0, 5, "B")}, false, "表格2中A2数量为零,不能存盘!"},
        {"an out-line of quantity 0", {StockLine("A1", 0, 5, "A")}, {StockLine("A2", 1, 5, "B")}, false,
         "表格1中A1数量为零,不能存盘!"},
        {"a storage that names no storage", {StockLine("A1", 1, 5, "X")}, {StockLine("A2", 1, 5, "B")}, false,
         "A1仓库编码[X]不存在,不能存盘!"},
        {"two out-lines that together exceed the stock", {StockLine("A1", 6, 5, "A"), StockLine("A1", 6, 5, "A")},
         {StockLine("A2", 1, 5, "B")}, false, "A1 库存数量不足!\n库存为:10,少了2"},
        {"a negative in-line beyond the stock", {}, {StockLine("A2", -2, 3, "B")}, false, "A2 库存数量不足!\n库存为:1,少了1"},
        {"negative stock allowed", {StockLine("A1", 12, 5, "A")}, {StockLine("A2", 1, 5, "B")}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::Session().AcctSettings.IfExcess = c.ifExcess;
        script.clear();
        // An answer is queued only where a message is expected.
        if (*c.refusal) script.answer(QMessageBox::Ok);
        const auto before = test::SnapshotTables(db());
        const QString no = save("新单", c.out, c.in);
        // The number is empty exactly when a refusal is expected.
        EXPECT_EQ(no.isEmpty(), *c.refusal != 0);
        EXPECT_EQ(script.texts(), *c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
        if (*c.refusal) EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    }
}

TEST_F(CombBillTest, ACostPriceAskedForGoodsWithoutStockIsWrittenOnlyBySave)
{
    askedPrice = 4;
    // Without stock and without negative stock allowed the save is refused and leaves no row.
    script.answer(QMessageBox::Ok);
    // The price of 4 was given, yet the row it was meant for must not exist after the refusal;
    // "none" means no row, as opposed to a row with quantity 0.
    EXPECT_TRUE(save("新单", {StockLine("A2", 2, 3, "A")}, {StockLine("A1", 1, 9, "B")}).isEmpty());
    EXPECT_EQ(script.texts(), QStringList{"A2 没有库存数量!"});
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "none");
    // Allowed, the row starts at the price given and the line leaves at it.
    core::Session().AcctSettings.IfExcess = true;
    ASSERT_FALSE(save("新单", {StockLine("A2", 2, 3, "A")}, {StockLine("A1", 1, 9, "B")}).isEmpty());
    // The price asked for wins over the line's own 3: -2 × 4 = -8.
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "-2/4/-8");
    // Cancelled, nothing is saved.
    askedPrice.reset();
    EXPECT_TRUE(save("新单", {StockLine("A2", 1, 3, "C")}, {StockLine("A1", 1, 9, "B")}).isEmpty());
    EXPECT_EQ(test::StockText(db(), "A2", "C"), "none");
    askedPrice = 4;
}

TEST_F(CombBillTest, ADeleteThatWouldLeaveNegativeStockIsRefused)
{
    const QString no = save("新单", {StockLine("A1", 2, 5, "A")}, {StockLine("A2", 3, 12, "B")});
    ASSERT_FALSE(no.isEmpty());
    // Two of the three products have left since, and the sum of 12 keeps the cost at 12. The
    // delete needs 3 and finds 1.
    db().execute("update GoodsStock set Quantity = 1, CostSum = 12 where GoodsId = 'A2' and StorageNo = 'B'");
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(remove(no));
    EXPECT_EQ(script.texts(), QStringList{"A2 库存数量不足,不能删除!\n库存为:1,少了2"});
    // A missing row is a case of its own with its own text, not a stock of 0.
    db().execute("delete from GoodsStock where GoodsId = 'A2'");
    script.clear();
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(remove(no));
    EXPECT_EQ(script.texts(), QStringList{"A2 没有库存数量,不能删除!!"});
    // Allowed, the undo recreates the row from zero.
    core::Session().AcctSettings.IfExcess = true;
    EXPECT_TRUE(remove(no));
    // Nothing is left to average with, so the row takes the line's price: -3 at 12 is -36.
    EXPECT_EQ(test::StockText(db(), "A2", "B"), "-3/12/-36");
}

TEST_F(CombBillTest, AFailureAtEveryStatementOfASaveAnEditOrADeleteLeavesEveryTableUnchanged)
{
    askedPrice = 4;
    core::Session().AcctSettings.IfExcess = true;
    // Saved before any fault is injected, so that the edit and the delete have a bill to work on.
    const QString stored1 = save("新单", {StockLine("A1", 2, 5, "A")}, {StockLine("A2", 1, 12, "B")});
    ASSERT_FALSE(stored1.isEmpty());
    // The new bill includes A2 from storage C, where it has no stock, so its pending stock row is
    // among the writes that must be rolled back. The delete stands last because it removes the
    // bill the edit needs.
    const struct {
        const char* name;
        // Returns true when the write went through. The edit reads its lines afresh on each run,
        // so every attempt starts from what is stored at that moment.
        std::function<bool()> run;
        const char* message;
    } writes[] = {
        {"new bill with a cost price asked",
         [&] { return !save("新单", {StockLine("A1", 1, 5, "A"), StockLine("A2", 1, 3, "C")}, {StockLine("A2", 2, 8, "B")}).isEmpty(); },
         "存盘失败！"},
        {"edit",
         [&] {
             return !save(stored1, stored("DetailComb1", stored1) + QList<BillRecord>{StockLine("A1", 1, 5, "A")},
                          stored("DetailComb2", stored1))
                         .isEmpty();
         },
         "存盘失败！"},
        {"delete", [&] { return remove(stored1); }, "删除出错！"},
    };
    for (const auto& w : writes) test::ExpectEveryFailureLeavesNoTrace(db(), w.name, w.run, w.message, 4);
}
