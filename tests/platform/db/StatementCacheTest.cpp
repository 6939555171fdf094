#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>
#include <optional>

using db::Connection;
using db::Statement;
using db::StatementCache;

namespace {

class StatementCacheTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void TearDown() override { db::faults::reset(); }
    void addStorage(const QString& id, const QString& name)
    {
        db->execute("INSERT INTO Storage (Id, Name) VALUES (:i, :n)", {{":i", id}, {":n", name}});
    }
};

} // namespace

// A statement made again with the same text is the kept one, and starts like a new one: no value
// bound before, no row half read, no lock held.
TEST_F(StatementCacheTest, AKeptStatementStartsLikeAFreshOne)
{
    addStorage("01", "一号仓");
    addStorage("02", "二号仓");
    const QString sql = "SELECT Name FROM Storage WHERE Id = :i OR :i IS NULL ORDER BY Id";
    {
        Statement st(*db, sql);
        st.bind(":i", "02");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toString(), "二号仓");
        // left with a row read and a value bound
    }
    EXPECT_GE(StatementCache::size(db->engine()->session()), 1);
    {
        Statement st(*db, sql);
        ASSERT_TRUE(st.step()) << "the value bound by the former user must be gone";
        EXPECT_EQ(st.value(0).toString(), "一号仓");
    }
    // No read transaction outlives the statements: another connection writes at once.
    auto other = installation.openBusiness();
    other->setBusyTimeout(0);
    EXPECT_NO_THROW(other->execute("INSERT INTO Storage (Id, Name) VALUES ('03', '三号仓')"));
}

TEST_F(StatementCacheTest, TwoUsersOfOneTextAtOnceEachHaveTheirOwn)
{
    addStorage("01", "一号仓");
    addStorage("02", "二号仓");
    const QString sql = "SELECT Id FROM Storage ORDER BY Id";
    Statement a(*db, sql);
    ASSERT_TRUE(a.step());
    Statement b(*db, sql);
    ASSERT_TRUE(b.step());
    ASSERT_TRUE(a.step());
    EXPECT_EQ(a.value(0).toString(), "02");
    EXPECT_EQ(b.value(0).toString(), "01");
}

// A schema change lets go of what was compiled before it: a kept SELECT * sees the new column.
TEST_F(StatementCacheTest, ASchemaChangeIsSeenByTheNextStatement)
{
    db->execute("CREATE TABLE CacheProbe (A INTEGER)");
    db->execute("INSERT INTO CacheProbe (A) VALUES (1)");
    {
        Statement st(*db, "SELECT * FROM CacheProbe");
        EXPECT_EQ(st.columnCount(), 1);
    }
    db->execute("ALTER TABLE CacheProbe ADD COLUMN B TEXT DEFAULT 'x'");
    {
        Statement st(*db, "SELECT * FROM CacheProbe");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnCount(), 2);
        EXPECT_EQ(st.value(1).toString(), "x");
    }
    db->execute("DROP TABLE CacheProbe");
    EXPECT_THROW({ Statement gone(*db, "SELECT * FROM CacheProbe"); }, db::DbError);
}

// Kept statements still count as writes for the fault seam, and a statement that failed is kept
// in a state that runs again.
TEST_F(StatementCacheTest, AKeptWriteStillMeetsTheFaultSeam)
{
    const QString sql = "INSERT INTO Storage (Id, Name) VALUES (:i, :n)";
    db->execute(sql, {{":i", "01"}, {":n", "一号仓"}});
    db::faults::failWriteStatement(1);
    EXPECT_THROW(db->execute(sql, {{":i", "02"}, {":n", "二号仓"}}), db::DbError);
    db->execute(sql, {{":i", "03"}, {":n", "三号仓"}});
    EXPECT_EQ(test::listed(*db, "SELECT Id FROM Storage ORDER BY Id"), "01,03");
}

// Closing lets go of every kept statement; one still in use outlives the connection harmlessly,
// and the connection opened again compiles its own.
TEST_F(StatementCacheTest, ClosingKeepsNothing)
{
    addStorage("01", "一号仓");
    std::optional<Statement> alive(std::in_place, *db, QStringLiteral("SELECT Name FROM Storage"));
    { Statement kept(*db, "SELECT Id FROM Storage"); }
    const void* const closed = db->engine()->session();
    ASSERT_GE(StatementCache::size(closed), 1);
    const QString file = db->fileName();
    db->close();
    EXPECT_EQ(StatementCache::size(closed), 0);
    alive.reset();
    db->open(file);
    Statement st(*db, "SELECT Id FROM Storage");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString(), "01");
}

TEST_F(StatementCacheTest, KeepsAtMostItsCapacity)
{
    for (int i = 0; i < StatementCache::Capacity + 20; ++i)
        db->scalar(QStringLiteral("SELECT %1").arg(i));
    EXPECT_LE(StatementCache::size(db->engine()->session()), StatementCache::Capacity);
}

// Reads outside a write see one state and hold the file only while the read transaction is
// open; inside a save's write transaction it changes nothing.
TEST_F(StatementCacheTest, ReadTransactionHoldsOneSnapshotAndEndsWithoutWriting)
{
    addStorage("01", "一号仓");
    auto other = installation.openBusiness();
    other->setBusyTimeout(0);
    {
        db::ReadTransaction reading(*db);
        EXPECT_EQ(db->scalar("SELECT count(*) FROM Storage").toInt(), 1);
        if (!test::onServer()) {
            // Another workstation cannot commit while the reads hold the file.
            EXPECT_THROW(other->execute("INSERT INTO Storage (Id, Name) VALUES ('02', '二号仓')"), db::DbError);
            reading.end();
            EXPECT_NO_THROW(other->execute("INSERT INTO Storage (Id, Name) VALUES ('02', '二号仓')"));
        } else {
            // A server keeps the snapshot without holding writers off (SQLite's wait is the price of
            // its file lock, which the program only works around): another workstation commits at
            // once, and the reads go on seeing the state they began with until they end.
            EXPECT_NO_THROW(other->execute("INSERT INTO Storage (Id, Name) VALUES ('02', '二号仓')"));
            EXPECT_EQ(db->scalar("SELECT count(*) FROM Storage").toInt(), 1);
            reading.end();
        }
        EXPECT_EQ(db->scalar("SELECT count(*) FROM Storage").toInt(), 2);
    }
    {
        db::Transaction tx(*db);
        addStorage("03", "三号仓");
        {
            db::ReadTransaction reading(*db);
            EXPECT_EQ(db->scalar("SELECT count(*) FROM Storage").toInt(), 3);
        }
        EXPECT_TRUE(db->inTransaction());
        tx.commit();
    }
    EXPECT_EQ(other->scalar("SELECT count(*) FROM Storage").toInt(), 3);
}
