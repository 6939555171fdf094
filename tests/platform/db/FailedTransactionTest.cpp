// A statement that fails inside a transaction leaves it fit only for a rollback, on every engine:
// code that caught the error and went on writing would commit half a save on SQLite and nothing at
// all on a server, so the layer refuses the next statement and the commit until the rollback.

#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"

#include <functional>
#include <gtest/gtest.h>

using db::Connection;
using db::DbError;

namespace {

class FailedTransactionTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void TearDown() override { db::faults::reset(); }
    int storages() { return db->scalar("SELECT count(*) FROM Storage").toInt(); }
    void addStorage(const QString& id) { db->execute("INSERT INTO Storage (Id, Name) VALUES (:i, '仓')", {{":i", id}}); }
};

struct Failure {
    const char* what;
    std::function<void(Connection&)> fail;
};

const Failure failures[] = {
    {"a statement the engine cannot prepare", [](Connection& c) { c.execute("INSERT INTO NoSuchTable VALUES (1)"); }},
    {"a statement that breaks a constraint",
     [](Connection& c) {
         c.execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('G1', 'S1')");
         c.execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('G1', 'S1')");
     }},
    {"a write the fault seam fails",
     [](Connection& c) {
         db::faults::failWriteStatement(1);
         c.execute("INSERT INTO Storage (Id, Name) VALUES ('S9', '仓')");
     }},
};

} // namespace

TEST_F(FailedTransactionTest, AfterAFailureOnlyTheRollbackRuns)
{
    for (const Failure& f : failures) {
        db->beginTrans();
        addStorage("S1");
        EXPECT_THROW(f.fail(*db), DbError) << f.what;
        // Neither a read, nor a write, nor the commit goes on.
        EXPECT_THROW(storages(), DbError) << f.what;
        EXPECT_THROW(addStorage("S2"), DbError) << f.what;
        EXPECT_THROW(db->commitTrans(), DbError) << f.what;
        EXPECT_TRUE(db->inTransaction()) << f.what;
        db->rollbackTrans();
        EXPECT_EQ(storages(), 0) << f.what;
        EXPECT_EQ(db->scalar("SELECT count(*) FROM GoodsStock").toInt(), 0) << f.what;
        // The connection works again, in and out of a transaction.
        db::Transaction tx(*db);
        addStorage("S3");
        tx.commit();
        EXPECT_EQ(storages(), 1) << f.what;
        db->execute("DELETE FROM Storage");
    }
}

TEST_F(FailedTransactionTest, AUnitOfWorkLeftAfterAFailureRollsBackAndTheNextOneRuns)
{
    try {
        db::Transaction tx(*db);
        addStorage("S1");
        failures[1].fail(*db);
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(storages(), 0);
    db::Transaction tx(*db);
    addStorage("S2");
    tx.commit();
    EXPECT_EQ(storages(), 1);
}

// Back at a savepoint the transaction is sound again: what came before it is committed.
TEST_F(FailedTransactionTest, RollingBackToASavepointEndsTheFailure)
{
    db->beginTrans();
    addStorage("S1");
    db->savepoint("batch");
    addStorage("S2");
    EXPECT_THROW(failures[0].fail(*db), DbError);
    EXPECT_THROW(storages(), DbError);
    db->rollbackToSavepoint("batch");
    addStorage("S3");
    db->commitTrans();
    EXPECT_EQ(test::listed(*db, "SELECT Id FROM Storage ORDER BY Id"), "S1,S3");
}

TEST_F(FailedTransactionTest, OutsideATransactionAFailureStopsNothing)
{
    EXPECT_THROW(failures[0].fail(*db), DbError);
    addStorage("S1");
    EXPECT_EQ(storages(), 1);
}

TEST_F(FailedTransactionTest, AReadTransactionEndsItsFailureWhenItEnds)
{
    {
        db::ReadTransaction reading(*db);
        EXPECT_THROW(db->scalar("SELECT count(*) FROM NoSuchTable"), DbError);
        EXPECT_THROW(storages(), DbError);
    }
    EXPECT_EQ(storages(), 0);
    db::ReadTransaction again(*db);
    EXPECT_EQ(storages(), 0);
}

// Writes whose outcome nobody reads go to a server without waiting for it: their failure then
// surfaces at a later statement, which must leave the transaction just as a failure at the write.
class QueuedWritesTest : public FailedTransactionTest {
protected:
    void queue(const QString& sql, const db::Params& params = {})
    {
        db::Statement st(*db, sql);
        st.bindAll(params);
        st.executeQueued();
    }
    QString storageNames() { return test::joined(*db, "SELECT Id || '=' || Name FROM Storage ORDER BY Id"); }
};

TEST_F(QueuedWritesTest, LaterStatementsSeeThemInTheirOrderAndTheCommitKeepsThem)
{
    db::Transaction tx(*db);
    for (const QString& id : {"S1", "S2", "S3"}) queue("INSERT INTO Storage (Id, Name) VALUES (:i, '仓')", {{":i", id}});
    queue("UPDATE Storage SET Name = Name || Id WHERE Id <> 'S2'");
    queue("DELETE FROM Storage WHERE Id = 'S3'");
    EXPECT_EQ(storageNames(), QStringLiteral("S1=仓S1 S2=仓"));
    queue("UPDATE Storage SET Name = '二号' WHERE Id = 'S2'");
    tx.commit();
    EXPECT_EQ(storageNames(), QStringLiteral("S1=仓S1 S2=二号"));
}

TEST_F(QueuedWritesTest, AFailureAmongThemLeavesOnlyTheRollbackAndNothingWritten)
{
    // Whatever follows the failed write: a read, another queued write, or the commit at once.
    const std::pair<const char*, std::function<void()>> nexts[] = {
        {"a read", [&] { storages(); }},
        {"a queued write and the commit",
         [&] {
             queue("INSERT INTO Storage (Id, Name) VALUES ('S5', '仓')");
             db->commitTrans();
         }},
        {"the commit", [&] { db->commitTrans(); }},
    };
    for (const auto& [what, next] : nexts) {
        db->beginTrans();
        queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')");
        bool failed = false;
        try {
            queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')");
            queue("INSERT INTO Storage (Id, Name) VALUES ('S2', '仓')");
            next();
        } catch (const DbError&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << what;
        EXPECT_THROW(storages(), DbError) << what;
        EXPECT_THROW(db->commitTrans(), DbError) << what;
        EXPECT_NO_THROW(db->rollbackTrans()) << what;
        EXPECT_EQ(storages(), 0) << what;
    }
}

TEST_F(QueuedWritesTest, ARollbackDiscardsThemWithoutAskingHowTheyWent)
{
    for (const bool savepoint : {false, true}) {
        db->beginTrans();
        if (savepoint) db->savepoint("sp");
        queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')");
        try {
            queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')"); // an engine in the process fails it at once
        } catch (const DbError&) {
        }
        if (savepoint) {
            EXPECT_NO_THROW(db->rollbackToSavepoint("sp"));
            queue("INSERT INTO Storage (Id, Name) VALUES ('S7', '仓')");
            EXPECT_NO_THROW(db->commitTrans());
            EXPECT_EQ(storageNames(), QStringLiteral("S7=仓"));
        } else {
            EXPECT_NO_THROW(db->rollbackTrans());
            EXPECT_EQ(storages(), 0);
        }
    }
}

TEST_F(QueuedWritesTest, OutsideATransactionTheyRunAtOnce)
{
    queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')");
    EXPECT_EQ(installation.openBusiness()->scalar("SELECT count(*) FROM Storage").toInt(), 1);
    EXPECT_THROW(queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')"), DbError);
    EXPECT_EQ(storages(), 1);
}

TEST_F(QueuedWritesTest, TheFaultSeamCountsThemAsWrites)
{
    db::faults::failWriteStatement(3);
    db->beginTrans();
    queue("INSERT INTO Storage (Id, Name) VALUES ('S1', '仓')");
    EXPECT_THROW(queue("INSERT INTO Storage (Id, Name) VALUES ('S2', '仓')"), DbError);
    db->rollbackTrans();
    EXPECT_EQ(storages(), 0);
}

TEST_F(QueuedWritesTest, ARowGivenItsOwnKeyMovesTheNumberingOnAsAnyInsert)
{
    const QString insert = "INSERT INTO GsInOutDlt (%1GoodsId, StorageNo, InQty) VALUES (%2'G', 'S', 1)";
    db::Transaction tx(*db);
    queue(insert.arg("", ""));
    queue(insert.arg("Id, ", "1000, "));
    queue(insert.arg("", ""));
    EXPECT_EQ(test::joined(*db, "SELECT Id FROM GsInOutDlt ORDER BY Id"), QStringLiteral("1 1000 1001"));
    tx.commit();
}
