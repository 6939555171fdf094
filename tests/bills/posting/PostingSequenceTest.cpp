// A bill's posting as a whole: numbering, stock, both ledgers and an account inside one save
// transaction, failed at every step; and two workstations saving at once.

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using bills::TVLExportStock;

namespace {

// Posts one invented purchase through TVLExportStock and NextBillNo and compares the database
// before and after. seed() lays down stock, an account and a stored bill; postSampleBill() undoes
// that bill's posting and writes a new one without opening a transaction, so the calling test
// decides whether its work is committed or dropped. snapshot() shows that nothing changed after a
// failure, and stockOffLedger() that stock and goods ledger still agree after a success. The
// second test leaves the posting to two worker processes on the same database file and checks only
// the rows they leave behind.
class PostingSequenceTest : public ::testing::Test, public test::SessionFixture {
protected:
    PostingSequenceTest()
    {
        // The session is shared state outside the fixture, and the expected sums and bill numbers
        // below depend on these settings. The worker process sets the same values for itself.
        core::Session().AcctSettings.SumDeci = 2;
        core::Session().AcctSettings.PriceDeci = 2;
        core::Session().AcctSettings.Billfmt = 0;
    }
    // The fault settings live outside the fixture too, so a planned failure that a test did not
    // reach would otherwise strike a write of the next test.
    void TearDown() override { db::faults::reset(); }

    // Every row of every table, each table's rows sorted (a table has no order of its own on
    // every engine).
    QStringList snapshot()
    {
        QStringList out;
        for (const QString& table : db().tableNames()) {
            db::Statement st(db(), QStringLiteral("SELECT * FROM %1").arg(db::quoteIdentifier(table)));
            QStringList rows;
            while (st.step()) {
                QStringList row;
                for (int c = 0; c < st.columnCount(); ++c) row << st.value(c).toString();
                // The table name leads the row, so equal rows of two tables stay apart and a
                // failed comparison shows where the difference lies.
                rows << table + u':' + row.join(u'|');
            }
            rows.sort();
            out << rows;
        }
        return out;
    }

    // Stock rows that do not equal their opening stock plus the goods ledger's sums.
    QStringList stockOffLedger()
    {
        QStringList off;
        // The outer IFNULL is needed because sum() over no ledger rows gives NULL, which would
        // turn the whole expected value into NULL. Goods with opening stock and no movement are
        // then expected to equal their opening stock. The query walks GoodsStock, so the tests
        // count the stock rows separately.
        db::Statement st(db(), "SELECT s.GoodsId, s.StorageNo, s.Quantity, s.CostSum, "
                               "IFNULL(s.FirstQty, 0) + IFNULL((SELECT sum(IFNULL(InQty, 0) - IFNULL(OutQty, 0)) "
                               "  FROM GsInOutDlt l WHERE l.GoodsId = s.GoodsId AND l.StorageNo = s.StorageNo), 0), "
                               "IFNULL(s.FirstSum, 0) + IFNULL((SELECT sum(IFNULL(InCostSum, 0) - IFNULL(OutCostSum, 0)) "
                               "  FROM GsInOutDlt l WHERE l.GoodsId = s.GoodsId AND l.StorageNo = s.StorageNo), 0) "
                               "FROM GoodsStock s");
        // Columns 2 and 3 are the stored quantity and cost, 4 and 5 the same two worked out from
        // the ledger. They are compared with a tolerance because sums of doubles need not match to
        // the last bit.
        while (st.step())
            if (std::abs(st.value(2).toDouble() - st.value(4).toDouble()) > 1e-6
                || std::abs(st.value(3).toDouble() - st.value(5).toDouble()) > 1e-6)
                off << st.value(0).toString() + u'/' + st.value(1).toString();
        return off;
    }

    // The start must already balance, or the first stockOffLedger() check fails. C opens with 5
    // for 20 and receives 2 for 8 through the stored bill, hence the update to 7 for 28. A has
    // opening stock only, and B has no stock row so that the posting has to create one.
    void seed()
    {
        db().execute("INSERT INTO Goods (Id, Name, LastInPrice, InPrice) VALUES ('A', '甲', 2, 2), ('B', '乙', 3, 3), "
                     "('C', '丙', 4, 4)");
        db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
                     "FirstSum) VALUES ('A', '01', 10, 2, 20, 10, 2, 20), ('C', '01', 5, 4, 20, 5, 4, 20)");
        db().execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 500)");
        // a stored bill whose posting the save undoes first
        db().execute("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH24031400001', '2024-03-14')");
        db().execute("INSERT INTO GsInOutDlt (BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InCostSum, InSum, "
                     "ItemIndex) VALUES ('JH24031400001', '进货入仓', 'C', '01', 2, 4, 8, 8, 1)");
        db().execute("UPDATE GoodsStock SET Quantity = 7, CostSum = 28 WHERE GoodsId = 'C'");
        db().execute("INSERT INTO FundGetPayDlt (FundBillNo, Optype, GetSum) VALUES ('JH24031400001', '采购进货', 8)");
    }

    // The posting of a paid purchase bill of two lines, an issue, and the undo of a stored bill.
    void postSampleBill()
    {
        TVLExportStock poster(&db());
        db::Connection& c = db();
        const QDate date(2024, 3, 15);

        // Undoing mirrors what seed() stored: 2 of C go out again at their recorded cost of 8, not
        // at an average, which brings C from 7 for 28 back to 5 for 20. Its goods ledger row and
        // its fund ledger row go with it; leaving one of them would break the final checks.
        poster.PostAtGivenCost(2, "C", "01", 2, 8);
        poster.DeleteGoodsLedgerRow("JH24031400001", "C", "01", 1);
        poster.WriteFundLedger(2, {.FundBillNo = "JH24031400001"});

        // The stored bill is of the previous day, so numbering for the 15th starts at 00001
        // although GoodsIn is not empty.
        const QString number = bills::NextBillNo(c, "GoodsIn", "BillNo", bills::BillPrefix(c, "GoodsIn"));
        c.execute("INSERT INTO GoodsIn (BillNo, Dates, TotalSum, PaySum) VALUES (:n, :d, 50, 50)",
                  {{":n", number}, {":d", date}});
        const QString payment = bills::NextBillNo(c, "GoodsPay", "FundBillNo", bills::PaymentPrefix);
        c.execute("INSERT INTO GoodsPay (FundBillNo, Dates, PaySum, AccountNo, PayType) "
                  "VALUES (:n, :d, 50, '现金', '应付款')",
                  {{":n", payment}, {":d", date}});
        c.execute("UPDATE GoodsIn SET FundBillNo = :p WHERE BillNo = :n", {{":p", payment}, {":n", number}});
        const std::tuple<const char*, double, double> lines[] = {{"A", 10, 30}, {"B", 5, 20}};
        int item = 0;
        for (const auto& [goods, qty, cost] : lines) {
            ++item;
            c.execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, CostSum) "
                      "VALUES (:n, :i, :g, '01', :q, :c)",
                      {{":n", number}, {":i", item}, {":g", goods}, {":q", qty}, {":c", cost}});
            // Stock and ledger get the same quantity and cost, which is what keeps
            // stockOffLedger() empty. The price is derived from them: 30 / 10 = 3 for A and 20 / 5
            // = 4 for B.
            poster.PostAtGivenCost(1, goods, "01", qty, cost);
            poster.WriteGoodsLedger(1, {.OpType = "进货入仓", .Dates = date, .BillNo = number, .GoodsId = goods,
                                        .StorageNo = "01", .Qty = qty, .Price = cost / qty, .CostSum = cost,
                                        .ItemIndex = item, .Sum = cost});
        }
        // The issue must come after the receipt of A, because its cost is the average at that
        // moment: 10 for 20 plus 10 for 30 is 20 for 50, so 4 leave at 2.5 and cost 10. The
        // returned amount goes into the ledger unchanged; computing it again there could let the
        // two drift apart.
        const double issued = poster.PostAtStockCost(2, "A", "01", 4);
        poster.WriteGoodsLedger(2, {.OpType = "其他出仓", .Dates = date, .BillNo = number, .GoodsId = "A",
                                    .StorageNo = "01", .Qty = 4, .Price = poster.GetCostPrice("A", "01"),
                                    .CostSum = issued, .ItemIndex = 3});
        // Kind 2 removes the fund rows of a bill and kind 1 writes one. The new number has none
        // yet, so this step removes nothing, but it still has to come before the rows written
        // next.
        poster.WriteFundLedger(2, {.FundBillNo = number});
        poster.WriteFundLedger(1, {.FundBillNo = number, .Dates = date, .AccountNo = "库存商品", .GetSum = 50,
                                   .Optype = "采购进货"});
        poster.WriteFundLedger(1, {.FundBillNo = payment, .Dates = date, .AccountNo = "现金", .PaySum = 50,
                                   .Optype = "进货付款"});
        poster.AdjustAccountBalance(2, "现金", 50);
    }
};

} // namespace

TEST_F(PostingSequenceTest, ASaveChangesEverythingOrNothing)
{
    seed();
    const QStringList before = snapshot();
    ASSERT_TRUE(stockOffLedger().isEmpty());

    // Learn the steps of the save.
    db::faults::reset();
    {
        // The counter was reset after seed(), so it sees only the writes of this trial run. The
        // transaction ends without commit() and is rolled back, which leaves the data ready for
        // the failing runs.
        db::Transaction tx(db());
        postSampleBill();
    }
    const int steps = db::faults::writeStatementsSeen();
    // A counter that saw nothing would make the loop below run zero times and the test pass
    // without testing. The lower bound rules that out.
    ASSERT_GE(steps, 15);
    ASSERT_EQ(snapshot(), before);

    for (int step = 1; step <= steps; ++step) {
        db::faults::reset();
        // Counting starts again at 1 after the reset, so step 1 fails the first write of the
        // posting and the last step its final one.
        db::faults::failWriteStatement(step);
        // The exception leaves the block before commit(), and the destructor of tx rolls back on
        // the way out. With commit() inside the block, a failure that was swallowed somewhere
        // would be stored and show up in the snapshot as well.
        EXPECT_THROW(
            {
                db::Transaction tx(db());
                postSampleBill();
                tx.commit();
            },
            db::DbError)
            << "step " << step;
        EXPECT_EQ(snapshot(), before) << "step " << step;
    }
    db::faults::reset();
    // Here every write succeeds and only the commit fails, a case the loop over the steps cannot
    // reach.
    db::faults::failCommit();
    EXPECT_THROW(
        {
            db::Transaction tx(db());
            postSampleBill();
            tx.commit();
        },
        db::DbError);
    EXPECT_EQ(snapshot(), before) << "commit";

    // And once without a fault: the whole bill is there and stock matches the ledger.
    db::faults::reset();
    {
        db::Transaction tx(db());
        postSampleBill();
        tx.commit();
    }
    EXPECT_EQ(test::joined(db(), "SELECT BillNo FROM GoodsIn ORDER BY BillNo", {}, "/", ","), "JH24031400001,JH24031500001");
    EXPECT_EQ(db().scalar("SELECT FundBillNo FROM GoodsPay").toString(), "FK24031500001");
    // 500 less the 50 paid. The fund ledger then holds two rows, the purchase and its payment,
    // since the row of the undone bill is gone.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT BalanceSum FROM AccountSet").toDouble(), 450);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM FundGetPayDlt").toInt(), 2);
    // A, C and the new row for B.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM GoodsStock").toInt(), 3);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM GoodsStock WHERE GoodsId = 'C'").toDouble(), 5);
    // 10 + 10 - 4 = 16, and the cost is 20 + 30 - 10 = 40.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Quantity FROM GoodsStock WHERE GoodsId = 'A'").toDouble(), 16);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CostSum FROM GoodsStock WHERE GoodsId = 'A'").toDouble(), 40);
    EXPECT_TRUE(stockOffLedger().isEmpty()) << stockOffLedger().join(u' ').toStdString();
}

TEST_F(PostingSequenceTest, TwoWorkstationsSavingAtOnceGetDistinctNumbersAndLoseNoStock)
{
    constexpr int Bills = 40;
    constexpr int Goods = 6;
    // G0 and G1 have opening stock; the others get their first receipt from both at once.
    db().execute("INSERT INTO Goods (Id, Name, LastInPrice, InPrice) VALUES ('G0', 'G0', 2, 2), ('G1', 'G1', 3, 3)");
    // No transaction is open here, so these rows are stored before the workers start and both
    // processes can see them.
    db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
                 "FirstSum) VALUES ('G0', '01', 50, 2, 100, 50, 2, 100), ('G1', '01', 20, 3, 60, 20, 3, 60)");

    QProcess workers[2];
    for (int w = 0; w < 2; ++w) {
        // What a worker prints to stderr appears in the test's own output, so a failed exit code
        // comes with its message.
        workers[w].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers[w].start(QStringLiteral(BILLS_POSTING_WORKER),
                         {db().fileName(), QStringLiteral("W%1").arg(w), QString::number(Bills),
                          QString::number(Goods)});
    }
    for (QProcess& p : workers) {
        // Both were started before the first wait, so they overlap. The limit is two minutes for
        // each wait.
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }

    // 80 distinct numbers whose highest is JH24031500080 leave no room for a gap or a number used
    // twice.
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT BillNo) FROM GoodsIn").toInt(), 2 * Bills);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT Operator) FROM GoodsIn").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT max(BillNo) FROM GoodsIn").toString(),
              QStringLiteral("JH240315%1").arg(2 * Bills, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT BillNo) FROM GsInOutDlt").toInt(), 2 * Bills);
    // 80 bills of 6 lines make 480 ledger rows. Six stock rows show that goods which both workers
    // posted for the first time did not get two rows for the same storage.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM GsInOutDlt").toInt(), 2 * Bills * Goods);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM GoodsStock").toInt(), Goods);
    EXPECT_TRUE(stockOffLedger().isEmpty()) << stockOffLedger().join(u' ').toStdString();
}
