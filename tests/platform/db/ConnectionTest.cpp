/*
 * Exercises a database connection against real files: transactions, sharing between connections,
 * stored dates, SQL functions, copies and read-only use. The fixture supplies an open connection
 * to a fresh set, and tests that need the file unshared close it first. Several tests open a
 * second connection, since it sees only what has been committed. Injected faults are armed through
 * calls that belong to no connection, so they are cleared after each test.
 */
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

using db::Connection;
using db::DbError;
using db::ShareMode;

namespace {

// The table name goes into the SQL as it stands, so it must be a fixed name from the test.
int count(Connection& c, const QString& table)
{
    return c.scalar("SELECT count(*) FROM " + table).toInt();
}

// One posting of a bill line: stock, goods ledger and money ledger.
void postLine(Connection& c)
{
    // Exactly three write statements; the fault test below counts its steps by them, so its bound
    // must follow if one is added.
    c.execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostSum) VALUES ('G1','S1',10,25)");
    c.execute("INSERT INTO GsInOutDlt (BillNo, GoodsId, StorageNo, InQty) VALUES ('JH1','G1','S1',10)");
    c.execute("INSERT INTO FundGetPayDlt (FundBillNo, GetSum) VALUES ('JH1', 25)");
}

class ConnectionTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    // Runs after a failed assertion too, so an armed fault cannot reach the next test.
    void TearDown() override { db::faults::reset(); }
};

} // namespace

TEST_F(ConnectionTest, TransactionOverSeveralTablesCommitsOrRollsBackWhole)
{
    {
        // The inner block ends the first transaction before the second begins on the same
        // connection, where a nested begin is an error.
        db::Transaction tx(*db);
        postLine(*db);
        // leaving without commit rolls back
    }
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(count(*db, "GoodsStock") + count(*db, "GsInOutDlt") + count(*db, "FundGetPayDlt"), 0);

    db::Transaction tx(*db);
    postLine(*db);
    tx.commit();
    auto other = installation.openBusiness();
    EXPECT_EQ(count(*other, "GoodsStock"), 1);
    EXPECT_EQ(count(*other, "GsInOutDlt"), 1);
    EXPECT_EQ(count(*other, "FundGetPayDlt"), 1);
}

TEST_F(ConnectionTest, NestedBeginIsAnErrorTheCallerSees)
{
    db->beginTrans();
    EXPECT_THROW(db->beginTrans(), DbError);
    // The refused begin must leave the first transaction open, still able to be rolled back by its
    // owner.
    EXPECT_TRUE(db->inTransaction());
    db->rollbackTrans();
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(ConnectionTest, AFailureAtAnyStepLeavesEveryTableUnchanged)
{
    for (int step = 1; step <= 3; ++step) {
        // Armed anew for each round: step 1 fails before anything is written, step 3 after two
        // tables have been written, which the rollback must undo.
        db::faults::failWriteStatement(step);
        EXPECT_THROW(
            {
                db::Transaction tx(*db);
                postLine(*db);
                tx.commit();
            },
            DbError)
            << "step " << step;
        EXPECT_EQ(count(*db, "GoodsStock") + count(*db, "GsInOutDlt") + count(*db, "FundGetPayDlt"), 0)
            << "step " << step;
    }
    // Here all three inserts succeed and the commit itself fails, so the rows must go even though
    // no statement was refused.
    db::faults::failCommit();
    EXPECT_THROW(
        {
            db::Transaction tx(*db);
            postLine(*db);
            tx.commit();
        },
        DbError);
    EXPECT_EQ(count(*db, "GoodsStock"), 0);
}

TEST_F(ConnectionTest, ShareModes)
{
    const QString file = installation.businessFile();
    // The fixture's own connection would count as another user and keep the exclusive opening out.
    db->close();

    Connection shared1, shared2, exclusive;
    shared1.open(file);
    shared2.open(file); // deny-none opens side by side
    exclusive.setShareMode(ShareMode::Exclusive);
    EXPECT_THROW(exclusive.open(file), DbError);
    shared1.close();
    // One shared connection is still open, and one is enough to refuse the exclusive opening.
    EXPECT_THROW(exclusive.open(file), DbError);
    shared2.close();
    // The same object opens after two refusals, so a failed open must leave it usable and its
    // share mode kept.
    exclusive.open(file);

    Connection late;
    EXPECT_THROW(late.open(file), DbError);
    Connection lateExclusive;
    lateExclusive.setShareMode(ShareMode::Exclusive);
    // An exclusive holder keeps out both a shared and a second exclusive opening; once it closes,
    // the shared one gets in.
    EXPECT_THROW(lateExclusive.open(file), DbError);
    exclusive.close();
    late.open(file);
    EXPECT_TRUE(late.isOpen());
}

TEST_F(ConnectionTest, ASecondWriterWaitsAndThenSucceeds)
{
    const QString file = installation.businessFile();
    // The transaction is open before the thread starts, so the second writer is sure to find it
    // held.
    db->beginTrans();
    db->execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 100)");

    bool ok = false;
    qint64 waited = 0;
    // The thread works on a connection of its own. Its results are plain variables, which may be
    // read only after join.
    std::thread second([&] {
        Connection c;
        c.open(file);
        QElapsedTimer t;
        t.start();
        // The wait happens at the begin, not at the first write, so the UPDATE already sees the
        // committed row: 100 + 5 gives 105.
        c.beginTrans();
        waited = t.elapsed();
        c.execute("UPDATE AccountSet SET BalanceSum = BalanceSum + 5 WHERE Id='现金'");
        c.commitTrans();
        ok = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    db->commitTrans();
    second.join();
    EXPECT_TRUE(ok);
    // Less than the 400 ms of the pause, because the thread first has to start and open the file
    // before its timer runs.
    EXPECT_GE(waited, 300);
    EXPECT_DOUBLE_EQ(db->scalar("SELECT BalanceSum FROM AccountSet WHERE Id='现金'").toDouble(), 105);
}

TEST_F(ConnectionTest, DatesRoundTripAndCompareAsStored)
{
    // A time of midnight is dropped when stored, leaving the date alone, while any other time is
    // kept; the two values show both forms.
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    const QDateTime withTime(QDate(2024, 3, 1), QTime(23, 59, 59));
    db->execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('a', :t, 'x')", {{":t", day}});
    db->execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('b', :t, 'x')", {{":t", withTime}});
    db->execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('c', :t, 'x')",
                {{":t", QDate(2024, 3, 2)}});

    EXPECT_EQ(db->scalar("SELECT IntoTime FROM SystemLog WHERE UseCode='a'").toString(), "2024-03-01");
    EXPECT_EQ(db->scalar("SELECT IntoTime FROM SystemLog WHERE UseCode='b'").toString(), "2024-03-01 23:59:59");
    EXPECT_EQ(db::dateTimeFromSql(db->scalar("SELECT IntoTime FROM SystemLog WHERE UseCode='b'")), withTime);
    // A date-only value equals the same date given as a date-time at midnight.
    EXPECT_EQ(db->scalar("SELECT UseCode FROM SystemLog WHERE IntoTime=:d", {{":d", day}}).toString(), "a");
    // The same day with a time sorts after the date; the next day's midnight after both.
    EXPECT_EQ(test::joined(*db, "SELECT UseCode FROM SystemLog ORDER BY IntoTime", {}, "/", ""), "abc");
    // Both bounds are included: a equals the lower one, c the upper one, and b lies between, as a
    // date with a time sorts after the bare date.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM SystemLog WHERE IntoTime >= :a AND IntoTime <= :b",
                         {{":a", QDate(2024, 3, 1)}, {":b", QDate(2024, 3, 2)}})
                  .toInt(),
              3);
    // The parts are put into one number to check them together: 2024 * 10000 + 3 * 100 + 1 is
    // 20240301.
    EXPECT_EQ(db->scalar("SELECT Year(IntoTime)*10000+Month(IntoTime)*100+Day(IntoTime) FROM SystemLog "
                         "WHERE UseCode='b'")
                  .toInt(),
              20240301);
}

TEST_F(ConnectionTest, RegisteredFunctions)
{
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and 0.125 to two places
    // gives 0.12. The day count crosses 29 February, hence 2. GbkLength counts bytes: one each for
    // A and 4, two for 纸.
    struct Case {
        const char* sql;
        double expected;
    } cases[] = {
        {"SELECT RoundEven(2.5)", 2},          {"SELECT RoundEven(3.5)", 4},
        {"SELECT RoundEven(-2.5)", -2},        {"SELECT RoundEven(10/3.0, 2)", 3.33},
        {"SELECT RoundEven(0.125, 2)", 0.12},  {"SELECT DateDiffDays('2024-02-28', '2024-03-01')", 2},
        {"SELECT GbkLength('A4纸')", 4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(db->scalar(QString::fromUtf8(c.sql)).toDouble(), c.expected) << c.sql;
    // NULL passes through the date functions as NULL instead of turning into a date or a 0.
    EXPECT_TRUE(db->scalar("SELECT Year(NULL)").isNull());
    // The midnight time in the argument does not come back: the result is a bare date, the form in
    // which dates are stored.
    EXPECT_EQ(db->scalar("SELECT DateAddDays('2024-03-01 00:00:00', 30)").toString(), QStringLiteral("2024-03-31"));
    EXPECT_EQ(db->scalar("SELECT DateAddDays('2024-02-28', 1)").toString(), QStringLiteral("2024-02-29"));
    EXPECT_TRUE(db->scalar("SELECT DateAddDays(NULL, 1)").isNull());
}

TEST_F(ConnectionTest, CompactionNeedsTheFileToItselfAndANewTarget)
{
    SKIP_ON_SERVER();
    db->execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('银行', 7)");
    const QString file = installation.businessFile();
    const QString target = installation.folder() + "Data/001/DBtmp.mdb";
    EXPECT_THROW(Connection::compact(file, target), DbError); // the fixture still holds it
    // A refused compaction must not leave a target behind; otherwise the next attempt would be
    // refused because the target exists.
    EXPECT_FALSE(QFile::exists(target));
    db->close();
    Connection::compact(file, target);
    // An existing target is refused, not overwritten, so a caller has to remove or rename it
    // first.
    EXPECT_THROW(Connection::compact(file, target), DbError); // target exists
    Connection copy;
    copy.open(target);
    EXPECT_EQ(copy.scalar("SELECT BalanceSum FROM AccountSet WHERE Id='银行'").toInt(), 7);
}

TEST_F(ConnectionTest, OnlineCopyOfAnOpenDatabase)
{
    SKIP_ON_SERVER();
    db->execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('银行', 9)");
    const QString target = installation.folder() + "Bck001.VLB";
    // Unlike compaction, this works while the connection stays open, and the row just inserted
    // must be in the copy.
    db->copyTo(target);
    Connection copy;
    copy.open(target);
    EXPECT_EQ(copy.scalar("SELECT BalanceSum FROM AccountSet WHERE Id='银行'").toInt(), 9);
}

TEST_F(ConnectionTest, OpeningMissingOrForeignFiles)
{
    Connection c;
    EXPECT_THROW(c.open(installation.folder() + "missing.mdb"), DbError);
    // A failed open must not create an empty file in passing; creating one is asked for by the
    // second argument, as below.
    EXPECT_FALSE(QFile::exists(installation.folder() + "missing.mdb"));
    c.open(installation.folder() + "new.mdb", true);
    EXPECT_TRUE(c.isOpen());
    c.close();

    QFile junk(installation.folder() + "junk.mdb");
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // The file exists and can be read but is no database, so the open itself must fail and leave
    // the connection closed.
    EXPECT_THROW(c.open(installation.folder() + "junk.mdb"), DbError);
    EXPECT_FALSE(c.isOpen());
}

TEST_F(ConnectionTest, SchemaNamesAreCheckedAndQuoted)
{
    // A name in any case comes back as the schema spells it, and text that names no table or
    // column throws.
    EXPECT_EQ(db->checkedTable("gsinoutdlt"), "GsInOutDlt");
    EXPECT_EQ(db->checkedColumn("GoodsStock", "costsum"), "CostSum");
    EXPECT_THROW(db->checkedTable("GoodsStock; DROP TABLE x"), DbError);
    EXPECT_THROW(db->checkedColumn("GoodsStock", "Nope"), DbError);
    EXPECT_EQ(db::quoteIdentifier("商品编号"), "\"商品编号\"");
    // A quote inside a name is doubled, so it cannot end the quoted name early.
    EXPECT_EQ(db::quoteIdentifier("a\"b"), "\"a\"\"b\"");
    EXPECT_TRUE(db->tableNames().contains("BillType"));
    // The template's prefixes of the goods bills, the recipe and the assembly bill and of the
    // receipts and payments.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM BillType").toInt(), 22);
}

TEST_F(ConnectionTest, AReadOnlyOpenReadsAndNeverWrites)
{
    SKIP_ON_SERVER();
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('G1', '打印机')");
    const QString file = installation.businessFile();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is compared byte by byte later, which would also show a change that no query
    // reveals.
    const QByteArray before = f.readAll();
    f.close();

    Connection reader;
    reader.setShareMode(ShareMode::ReadOnly);
    // The fixture's connection stays open here, so a read-only opening has to work beside it.
    reader.open(file);
    EXPECT_EQ(reader.scalar("SELECT Name FROM Goods WHERE Id = 'G1'").toString(), QStringLiteral("打印机"));
    EXPECT_THROW(reader.execute("DELETE FROM Goods"), DbError);
    reader.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // A file where nothing may be written is still read.
    QFile::setPermissions(file, QFile::ReadOwner);
    reader.open(file);
    // One row also shows that the refused DELETE removed nothing.
    EXPECT_EQ(count(reader, "Goods"), 1);
    reader.close();
    // Write permission is given back so that what follows finds the file as it was.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}
