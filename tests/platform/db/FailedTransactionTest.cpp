// A statement that fails inside a transaction leaves it fit only for a rollback, on every engine:
// code that caught the error and went on writing would commit half a save on SQLite and nothing at
// all on a server, so the layer refuses the next statement and the commit until the rollback.

#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/ReadTransaction.h"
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
