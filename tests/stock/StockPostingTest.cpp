// Saving, editing and deleting the stock bills through the store the windows use: a transfer out
// at the out storage's cost and into the in storage by moving average, issues and receipts at the
// storage's moving-average cost with the cost written back on the line, the material return as a
// negative issue in the goods ledger, the undo of all of it, and a failure at every statement
// leaving no trace.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "stock/StockBillKind.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using stock::StockBillKind;
using stock::StockBillRules;
using test::StockLine;
using test::StockText;

namespace {

// Each test saves and deletes through the store with the rules object of one bill kind, then reads
// the tables back as short text and compares it. The rules are passed in on each call, so one
// object can serve a first save, an edit and a delete in turn.
class StockPostingTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallStockData(db()); }
    // A test can end early on a failed ASSERT with a fault still armed; the reset keeps that fault
    // away from the next test.
    void TearDown() override { db::faults::reset(); }

    // Returns the bill number and puts the store's result in last, so a test can use either. The
    // tests pass "新单" for a new bill and the stored number for an edit; the failure test reads an
    // empty number as a save that did not go through.
    QString save(StockBillRules& rules, const QString& shown, const QList<BillRecord>& lines)
    {
        BillStore::Result r;
        const QString number = test::SaveStockBill(db(), rules, shown, lines, &r);
        last = r;
        return number;
    }
    BillStore::Result remove(StockBillRules& rules, const QString& number)
    {
        return test::StockStore(db(), rules).Delete(number);
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    QString stock(const QString& storage, const QString& goods = "A1") { return StockText(db(), goods, storage); }
    // Quantities and cost sums of every stock row, and the ledger: what a save and its delete
    // must leave as they found it (cost prices may differ where a quantity passed through 0).
    QString movedState()
    {
        // Rows with neither quantity nor cost are left out, because undoing a transfer into a
        // storage without a row leaves an empty row behind rather than no row. The cost price is
        // not selected for the reason given above. The ledger adds just its row count, so a
        // leftover posting shows up as a changed number.
        return test::formatted(db(), "select GoodsId, StorageNo, Quantity, CostSum from GoodsStock "
                                     "where Quantity <> 0 or CostSum <> 0 order by GoodsId, StorageNo",
                               "%1%2:%3/%4") +
               " | " + one("select count(*) from GsInOutDlt");
    }

    // Starts as a refusal, so a check for Done cannot pass before a save has run.
    BillStore::Result last = BillStore::Result::Refused;
    test::DialogScript script;
};

// One GoodsStock row as a case sets it up: quantity, cost price and cost sum. The sum is given
// apart from the price because some cases need the two to disagree, such as 10 at 6 with a sum of
// 61.
struct StockRow {
    const char* storage;
    double qty, price, sum;
};

} // namespace

TEST_F(StockPostingTest, ATransferLeavesAtTheOutCostAndEntersByMovingAverageAndItsDeleteUndoesIt)
{
    // Stock is written as quantity/cost price/cost sum. With B at 10/10/100, 10 pieces at 6 add
    // 60, giving 20 pieces for 160, so 8 each. With B at -10/4/-40 the same line gives quantity 0
    // and sum 20; nothing can be divided there, so the price becomes the line's 6. Out of A the
    // goods go at A's cost 5 whatever the line says, and only without a row in A does the line
    // price 4 stand in.
    const struct Case {
        const char* name;
        std::vector<StockRow> start;
        double qty, price;
        const char* outAfter;
        const char* inAfter;
        const char* lineCost;    // CostPrice/CostSum
        const char* ledger;      // out row, in row
    } cases[] = {
        {"all of A into B without a row", {{"A", 10, 5, 50}}, 10, 5, "0/5/0", "10/5/50", "5/50",
         "调拨出仓 A 10/5/50/50 出库【苹果】 仓库:一号仓:王五:备; 调拨入仓 B 10/5/50/50 入库【苹果】 仓库:二号仓:王五:备"},
        {"B holding 10 at 100 receives 10 at 60", {{"A", 10, 5, 50}, {"B", 10, 10, 100}}, 10, 6, "0/5/0", "20/8/160",
         "5/50", "调拨出仓 A 10/5/50/60 出库【苹果】 仓库:一号仓:王五:备; 调拨入仓 B 10/6/60/60 入库【苹果】 仓库:二号仓:王五:备"},
        {"B holding -10 takes the line price", {{"A", 10, 5, 50}, {"B", -10, 4, -40}}, 10, 6, "0/5/0", "0/6/20", "5/50",
         "调拨出仓 A 10/5/50/60 出库【苹果】 仓库:一号仓:王五:备; 调拨入仓 B 10/6/60/60 入库【苹果】 仓库:二号仓:王五:备"},
        {"A without a row leaves at the line price", {{"B", 1, 3, 3}}, 2, 4, "-2/4/-8", "3/3.67/11", "4/8",
         "调拨出仓 A 2/4/8/8 出库【苹果】 仓库:一号仓:王五:备; 调拨入仓 B 2/4/8/8 入库【苹果】 仓库:二号仓:王五:备"},
        {"a negative line moves goods back", {{"A", 10, 5, 50}, {"B", 10, 10, 100}}, -2, 10, "12/5/60", "8/10/80",
         "5/-10", "调拨出仓 A -2/5/-10/-20 出库【苹果】 仓库:一号仓:王五:备; 调拨入仓 B -2/10/-20/-20 入库【苹果】 仓库:二号仓:王五:备"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts from its own stock rows and nothing left by
        // the case before.
        db().execute("delete from GoodsStock");
        for (const StockRow& r : c.start) test::PutStock(db(), "A1", r.storage, r.qty, r.price, r.sum);
        const QString start = movedState();
        StockBillRules rules(stock::kinds::Move());
        BillRecord line = StockLine("A1", c.qty, c.price);
        // The line carries a wrong storage on purpose: the save must replace both fields with the
        // bill's A and B. The checks below look for no stock row in C and for "AB" on the stored
        // line.
        line.set("StorageNo1", "C");
        line.set("StorageNo2", "C");
        const QString no = save(rules, "新单", {line});
        ASSERT_EQ(last, BillStore::Result::Done);
        EXPECT_EQ(stock("A"), c.outAfter);
        EXPECT_EQ(stock("B"), c.inAfter);
        EXPECT_EQ(stock("C"), "none");
        EXPECT_EQ(test::formatted(db(), "select CostPrice, CostSum, StorageNo1, StorageNo2 from DetailGsM", "%1/%2%3%4"),
                  QString(c.lineCost) + "AB");
        // A ledger row fills either its in or its out columns, so adding the two with ifnull
        // prints both rows in one format. Ordering by Id puts the out row first. The last two
        // figures differ when the line price is not the cost: 10 pieces leave A with cost sum 50
        // and line sum 60.
        EXPECT_EQ(test::formatted(db(),
                                  "select OpType, StorageNo, ifnull(InQty, 0) + ifnull(OutQty, 0), "
                                  "ifnull(Inprice, 0) + ifnull(OutPrice, 0), ifnull(InCostSum, 0) + ifnull(OutCostSum, 0), "
                                  "ifnull(InSum, 0) + ifnull(OutSum, 0), Brief from GsInOutDlt order by Id",
                                  "%1 %2 %3/%4/%5/%6 %7", {}, "; "),
                  c.ledger);
        // The sums above would hide a quantity written on the wrong side, so this checks that the
        // out row really uses OutQty.
        EXPECT_EQ(one("select count(*) from GsInOutDlt where OpType = '调拨出仓' and ifnull(InQty, 0) = 0 and OutQty <> 0"), "1");
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        ASSERT_EQ(remove(rules, no), BillStore::Result::Done);
        // In the case of B at -10 the undo goes from 0/6/20 back to -10 with sum -40; the price
        // need not return to 4, and movedState does not look at it.
        EXPECT_EQ(movedState(), start);
        db().execute("delete from GoodsMove");
    }
}

TEST_F(StockPostingTest, DeletingATransferWhoseOutStorageFellBelowZeroHalvesTheCostPriceAtZero)
{
    // The first transfer takes A from 10/5/50 to 0/5/0 and the second to -10/5/-50. Deleting the
    // first brings back 10 pieces worth 50, so quantity and sum both end at 0 and no average
    // exists. The expected price 6 is the mean of the stock's cost 5 and the line price 7.
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    StockBillRules rules(stock::kinds::Move());
    const QString first = save(rules, "新单", {StockLine("A1", 10, 7)});
    save(rules, "新单", {StockLine("A1", 10, 7)});
    ASSERT_EQ(last, BillStore::Result::Done);
    EXPECT_EQ(stock("A"), "-10/5/-50");
    ASSERT_EQ(remove(rules, first), BillStore::Result::Done);
    EXPECT_EQ(stock("A"), "0/6/0");
}

TEST_F(StockPostingTest, AReversalIntoAMissingStockRowRecreatesItFromZero)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    StockBillRules rules(stock::kinds::Move());
    const QString no = save(rules, "新单", {StockLine("A1", 4, 5)});
    // After the save B holds 4/5/20. With that row gone the undo has nothing to update and must
    // insert one, counting from zero: -4 pieces, sum -20, at the price 5 of the line.
    db().execute("delete from GoodsStock where StorageNo = 'B'");
    ASSERT_EQ(remove(rules, no), BillStore::Result::Done);
    EXPECT_EQ(stock("A"), "10/5/50");
    EXPECT_EQ(stock("B"), "-4/5/-20");
}

TEST_F(StockPostingTest, EditingATransferFromTenToFourReversesTheTenAndPostsTheFour)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    StockBillRules rules(stock::kinds::Move());
    const QString no = save(rules, "新单", {StockLine("A1", 10, 5)});
    // The edit works on the lines as stored, not on fresh ones, so the store can tell a changed
    // line from an added one.
    QList<BillRecord> lines = test::StoredStockLines(db(), stock::kinds::Move(), no);
    lines[0].set("Quantity", 4);
    // Sums is set by hand to 4 x 5, because changing Quantity on a plain record does not
    // recalculate it.
    lines[0].set("Sums", 20);
    EXPECT_EQ(save(rules, no, lines), no);
    // The first save emptied A. The edit puts the 10 back, giving 10/5/50, and then takes 4 out,
    // giving 6/5/30. Posting the 4 without the reversal would leave A at -4.
    EXPECT_EQ(stock("A"), "6/5/30");
    EXPECT_EQ(stock("B"), "4/5/20");
    // Two rows of 4 and none of 10: the edit replaces the ledger rows of the first save instead of
    // adding correcting ones.
    EXPECT_EQ(test::joined(db(), "select ifnull(InQty, 0) + ifnull(OutQty, 0) from GsInOutDlt order by Id", {}, "/", ","),
              "4,4");
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

TEST_F(StockPostingTest, IssuesAndReceiptsMoveAtTheStorageCostAndWriteItBackOnTheLine)
{
    // The line price 9 goes into the ledger's sum but not into the stock: 4 pieces leave at cost
    // 6, so the cost is 24 and the line sum 36. Issuing the whole stock takes the whole sum of 61,
    // not 10 x 6, so no cost stays on an empty storage; the ledger then shows 61 / 10 = 6.1 while
    // the line keeps 6. The material return is written as an issue of -3, not as a receipt.
    const struct Case {
        const char* name;
        const StockBillKind& kind;
        StockRow start;
        double qty, price;
        const char* after;
        const char* lineCost;
        const char* ledger; // OpType, in columns, out columns
    } cases[] = {
        {"other issue", stock::kinds::OtherOut(), {"A", 10, 6, 60}, 4, 9, "6/6/36", "6/24",
         "其他出仓 in 0/0/0/0 out 4/6/24/36 出货【苹果】仓库:一号仓:王五:备"},
        {"other receipt", stock::kinds::OtherIn(), {"A", 10, 6, 60}, 5, 9, "15/6/90", "6/30",
         "其他入仓 in 5/6/30/45 out 0/0/0/0 入库【苹果】 仓库:一号仓:王五:备"},
        {"issuing the whole stock", stock::kinds::OtherOut(), {"A", 10, 6, 61}, 10, 9, "0/6/0", "6/61",
         "其他出仓 in 0/0/0/0 out 10/6.1/61/90 出货【苹果】仓库:一号仓:王五:备"},
        {"material issue", stock::kinds::MatOut(), {"A", 10, 6, 60}, 4, 9, "6/6/36", "6/24",
         "领料出仓 in 0/0/0/0 out 4/6/24/36 领料出仓【苹果】仓库:一号仓:王五:备"},
        {"material return", stock::kinds::MatIn(), {"A", 10, 4, 40}, 3, 5, "13/4/52", "4/12",
         "退料入仓 in 0/0/0/0 out -3/4/-12/-15 退料入仓【苹果】 仓库:一号仓:王五:备"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("delete from GoodsStock");
        test::PutStock(db(), "A1", c.start.storage, c.start.qty, c.start.price, c.start.sum);
        const QString start = movedState();
        StockBillRules rules(c.kind);
        const QString no = save(rules, "新单", {StockLine("A1", c.qty, c.price)});
        ASSERT_EQ(last, BillStore::Result::Done);
        EXPECT_EQ(stock("A"), c.after);
        EXPECT_EQ(test::joined(db(), QString("select CostPrice, CostSum from %1").arg(c.kind.DetailTable)), c.lineCost);
        EXPECT_EQ(test::formatted(db(),
                                  "select OpType, ifnull(InQty, 0), ifnull(Inprice, 0), ifnull(InCostSum, 0), "
                                  "ifnull(InSum, 0), ifnull(OutQty, 0), ifnull(OutPrice, 0), ifnull(OutCostSum, 0), "
                                  "ifnull(OutSum, 0), Brief from GsInOutDlt order by Id",
                                  "%1 in %2/%3/%4/%5 out %6/%7/%8/%9 %10"),
                  c.ledger);
        // IsRk on the master records that the bill was posted to the stock; the delete goes by it,
        // as the audit test below shows.
        EXPECT_EQ(one(QString("select IsRk from %1").arg(c.kind.MasterTable)), "1");
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        ASSERT_EQ(remove(rules, no), BillStore::Result::Done);
        // The undo needs the cost written back on the line: in the case with the sum of 61, 10 x 6
        // would bring back 1 too little.
        EXPECT_EQ(movedState(), start);
    }
}

TEST_F(StockPostingTest, AnEditedStoredLineKeepsItsCostWhileALineAddedInTheEditTakesTheCurrentCost)
{
    test::PutStock(db(), "A1", "A", 10, 6, 60);
    StockBillRules rules(stock::kinds::OtherOut());
    const QString no = save(rules, "新单", {StockLine("A1", 2, 9)});
    // The stock's cost moves on after the bill was saved.
    db().execute("update GoodsStock set CostPrice = 8, CostSum = 64");
    QList<BillRecord> lines = test::StoredStockLines(db(), stock::kinds::OtherOut(), no);
    lines[0].set("Quantity", 3);
    lines.append(StockLine("A1", 1, 9));
    EXPECT_EQ(save(rules, no, lines), no);
    // Undoing the stored 2 pieces at 6 gives 10 pieces for 76. The old line takes 3 at its kept
    // cost, 18 in all, leaving 7 for 58, which is 8.29 each. The new line takes 1 at that cost,
    // leaving 6 for 49.71. Using the current cost for both lines would fail on the first.
    EXPECT_EQ(test::joined(db(), "select CostPrice, CostSum from DetailOtherOut order by ItemIndex"),
              "6/18 8.29/8.29");
    EXPECT_EQ(stock("A"), "6/8.29/49.71");
}

TEST_F(StockPostingTest, WithAuditPostingNothingMovesAndTheBillsOwnFlagDecidesTheUndo)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    // The kinds are taken by address, so the loop reads the shared descriptions rather than
    // copies. They cover a transfer, two receipts and the material return.
    for (const StockBillKind* kind :
         {&stock::kinds::Move(), &stock::kinds::OtherIn(), &stock::kinds::MatIn(), &stock::kinds::ProdIn()}) {
        SCOPED_TRACE(kind->ModuleCode.toStdString());
        StockBillRules rules(*kind);
        const QString start = movedState();
        // With Ischeck on, a save stores the bill with IsRk 0 and leaves stock and ledger alone.
        // Deleting such a bill must not reverse a movement that never took place.
        core::Session().AcctSettings.Ischeck = true;
        const QString unposted = save(rules, "新单", {StockLine("A1", 4, 5)});
        EXPECT_EQ(movedState(), start);
        EXPECT_EQ(one(QString("select IsRk from %1").arg(kind->MasterTable)), "0");
        ASSERT_EQ(remove(rules, unposted), BillStore::Result::Done);
        EXPECT_EQ(movedState(), start);

        core::Session().AcctSettings.Ischeck = false;
        const QString posted = save(rules, "新单", {StockLine("A1", 4, 5)});
        EXPECT_NE(movedState(), start);
        // The setting changes between the save and the delete. A delete that asked the setting
        // would leave the posted movement standing; it has to read the bill's own IsRk.
        core::Session().AcctSettings.Ischeck = true;
        ASSERT_EQ(remove(rules, posted), BillStore::Result::Done);
        EXPECT_EQ(movedState(), start);
        core::Session().AcctSettings.Ischeck = false;
    }
}

TEST_F(StockPostingTest, AStockRowForACostPriceGivenAtTheChecksIsWrittenInsideTheSave)
{
    StockBillRules rules(stock::kinds::OtherIn());
    // Goods, storage and cost price of a row to be created. A2 has no stock in B, and without this
    // row the receipt would have no storage cost to enter at.
    rules.PendingStockRows = {{"A2", "B", 2.5}};
    // Failing at the commit, after the statements have run, shows that the new stock row belongs
    // to the same transaction as the bill: it must vanish with it.
    db::faults::failCommit();
    script.answer(QMessageBox::Ok);
    save(rules, "新单", {StockLine("A2", 2, 3, "B")});
    EXPECT_EQ(last, BillStore::Result::Failed);
    EXPECT_EQ(stock("B", "A2"), "none");
    db::faults::reset();
    // The same rules object is used again without refilling PendingStockRows, so a failed save
    // must keep them for the next try. The stock then holds 2 pieces at 2.5, sum 5, and not at the
    // line price 3.
    save(rules, "新单", {StockLine("A2", 2, 3, "B")});
    ASSERT_EQ(last, BillStore::Result::Done);
    EXPECT_EQ(stock("B", "A2"), "2/2.5/5");
}

TEST_F(StockPostingTest, AFailureAtEveryStatementOfASaveAnEditOrADeleteLeavesEveryTableUnchanged)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    test::PutStock(db(), "A2", "A", 10, 3, 30);
    for (const StockBillKind* kind :
         {&stock::kinds::Move(), &stock::kinds::OtherOut(), &stock::kinds::MatIn(), &stock::kinds::ProdIn()}) {
        SCOPED_TRACE(kind->ModuleCode.toStdString());
        StockBillRules rules(*kind);
        const QString stored = save(rules, "新单", {StockLine("A1", 2, 5), StockLine("A2", 1, 3)});
        ASSERT_EQ(last, BillStore::Result::Done);
        QList<BillRecord> edited = test::StoredStockLines(db(), *kind, stored);
        // One line is changed, one removed and one added, so the edit passes through each way a
        // stored line can be treated.
        edited[0].set("Quantity", 3);
        edited.removeLast();
        edited.append(StockLine("A2", 2, 3));
        const struct {
            const char* name;
            // Returns true when the write went through. It is run again for each failing
            // statement, so it must start from the same input each time.
            std::function<bool()> run;
            const char* message;
        } writes[] = {
            {"new bill", [&] { return !save(rules, "新单", {StockLine("A1", 1, 5), StockLine("A2", 1, 3)}).isEmpty(); },
             "存盘失败！"},
            {"edit", [&] { return !save(rules, stored, edited).isEmpty(); }, "存盘失败！"},
            {"delete", [&] { return remove(rules, stored) == BillStore::Result::Done; }, "删除出错！"},
        };
        // The order of the three matters: the edit and the delete work on the same stored bill,
        // and the delete removes it.
        for (const auto& w : writes) test::ExpectEveryFailureLeavesNoTrace(db(), w.name, w.run, w.message, 6);
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    }
}
