/*
 * Runs db::Query against a real test database, covering field types, writes, batches, saved
 * queries, sorting and stored dates. The fixture puts three AccountSet rows in place before each
 * test. Many tests then look at a result from two sides: in the fields of the open record set, and
 * through a separate scalar statement, which tells a change held in memory from one that reached
 * the table. Write and commit failures come from the fault hooks, whose state lives outside the
 * fixture and is therefore cleared after each test.
 */
#include "platform/db/FaultInjection.h"
#include "platform/db/Query.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// The connection db used throughout comes from AccountSetFixture; the class adds only the rows and
// two shorthand reads.
class QueryTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    // The tests count on these figures: two balances are at least 100, one is above 1000, and just
    // one balance differs from its first sum (2000 - 1500 = 500).
    void SetUp() override
    {
        db->execute("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES "
                    "('现金', 100, 100), ('工商银行', 2000, 1500), ('建设银行', 0, 0)");
    }
    // A fault armed by a test that stopped early would otherwise go off in the next one.
    void TearDown() override { faults::reset(); }

    double balance(const QString& id)
    {
        return db->scalar("SELECT BalanceSum FROM AccountSet WHERE Id=:id", {{":id", id}}).toDouble();
    }
    int accounts() { return db->scalar("SELECT count(*) FROM AccountSet").toInt(); }
};

} // namespace

TEST_F(QueryTest, FieldTypesComeFromTheDeclaredColumns)
{
    Query q(db.get());
    // One record, empty but for the count, as an aggregate over the empty table gives it.
    q.setSql("SELECT g.*, c.n, 1.5 * g.Quantity AS x FROM (SELECT count(*) AS n FROM GoodsStock) c "
             "LEFT JOIN GoodsStock g ON 1 = 1");
    q.open();
    // All fields of g are null in this record, so the types asserted here cannot have been worked
    // out from values.
    EXPECT_EQ(q.fieldByName("Id").dataType(), FieldType::AutoInc);
    EXPECT_TRUE(q.fieldByName("Id").readOnly());
    EXPECT_EQ(q.fieldByName("GoodsId").dataType(), FieldType::String);
    EXPECT_EQ(q.fieldByName("GoodsId").size(), 30);
    EXPECT_EQ(q.fieldByName("CostSum").dataType(), FieldType::Currency);
    EXPECT_EQ(q.fieldByName("Quantity").dataType(), FieldType::Float);
    // No declared column stands behind n, yet the count must still come out as Integer.
    EXPECT_EQ(q.fieldByName("n").dataType(), FieldType::Integer);

    Query s(db.get());
    s.setSql("SELECT * FROM TableStructure");
    s.open();
    EXPECT_EQ(s.fieldByName("IsKey").dataType(), FieldType::Boolean);
    EXPECT_EQ(s.fieldByName("ColumnsLength").dataType(), FieldType::Integer);
    Query m(db.get());
    m.setSql("SELECT * FROM Monstat");
    m.open();
    EXPECT_EQ(m.fieldByName("Dates").dataType(), FieldType::DateTime);
    EXPECT_TRUE(m.fieldByName("Years").required());
}

TEST_F(QueryTest, EditsInsertsAndDeletesGoToTheTableAtOnce)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet ORDER BY Id");
    q.open();
    // Asserted, because the edit below works on whatever record is current and would otherwise
    // change another account.
    ASSERT_TRUE(q.locate("Id", QStringLiteral("现金")));
    q.edit();
    q.fieldByName("BalanceSum").setAsFloat(150);
    // Outside batch mode a post writes straight away, which the scalar read confirms without any
    // further call.
    q.post();
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("现金")), 150);

    q.append();
    q.fieldByName("Id").setAsString(QStringLiteral("农业银行"));
    q.post();
    // Values left empty take the column defaults, read back into the record.
    EXPECT_FALSE(q.fieldByName("BalanceSum").isNull());
    EXPECT_DOUBLE_EQ(q.fieldByName("BalanceSum").asFloat(), 0);
    EXPECT_EQ(accounts(), 4);

    ASSERT_TRUE(q.locate("Id", QStringLiteral("建设银行")));
    q.deleteRecord();
    EXPECT_EQ(accounts(), 3);
    // The set drops the deleted record by itself, with no requery: 3 rows, 4 after the append, 3
    // again.
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(QueryTest, AutoNumbersShowAfterInsert)
{
    Query q(db.get());
    q.setSql("SELECT * FROM SystemLog");
    q.open();
    q.append();
    q.fieldByName("UseCode").setAsString(QStringLiteral("系统管理员"));
    q.fieldByName("IntoTime").setAsDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    q.post();
    // LogId was never assigned, so a positive value here can only be the database's number read
    // back by the post.
    EXPECT_GT(q.fieldByName("LogId").asInteger(), 0);
    // The stored text has every part padded to two digits, 7:8:9 becoming 07:08:09.
    EXPECT_EQ(db->scalar("SELECT IntoTime FROM SystemLog").toString(), "2024-05-06 07:08:09");
}

TEST_F(QueryTest, ARefusedWriteLeavesTheRecordBeingEdited)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet");
    q.open();
    q.locate("Id", QStringLiteral("现金"));
    // Another workstation deletes the row meanwhile.
    db->execute("DELETE FROM AccountSet WHERE Id='现金'");
    // The set still holds its own copy of the deleted row, so editing starts normally and the loss
    // shows only at the post.
    q.edit();
    q.fieldByName("BalanceSum").setAsFloat(1);
    // An update that finds no row is an error and does not pass as a write of nothing.
    EXPECT_THROW(q.post(), DbError);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_DOUBLE_EQ(q.fieldByName("BalanceSum").asFloat(), 1);
    q.cancel();

    // An insert the table refuses (duplicate key) stays an insert with its values.
    q.append();
    q.fieldByName("Id").setAsString(QStringLiteral("工商银行"));
    EXPECT_THROW(q.post(), DbError);
    EXPECT_EQ(q.state(), DataSetState::Insert);
    q.cancel();
    // Still the three records read at opening: the row deleted through db stays in the set until
    // it is read again, and the cancelled insert left nothing behind.
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(QueryTest, WithoutTheKeyARecordIsFoundByAllItsColumns)
{
    // The rows differ in StorageNo alone, so a match on fewer columns would hit both.
    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G1','S1',5), ('G1','S2',5)");
    Query q(db.get());
    // Id is left out of the select list on purpose, which leaves the set no key to address the row
    // by.
    q.setSql("SELECT GoodsId, StorageNo, Quantity FROM GoodsStock ORDER BY StorageNo");
    q.open();
    q.last();
    q.edit();
    q.fieldByName("Quantity").setAsFloat(7);
    q.post();
    // The last record, S2, became 7; "7,7" would mean the update had also caught S1.
    EXPECT_EQ(test::listed(*db, "SELECT Quantity FROM GoodsStock ORDER BY StorageNo"), "5,7");
}

TEST_F(QueryTest, RowsOfAJoinAreEditedInMemoryAndWrittenToTheBaseTable)
{
    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G1','S1',5)");
    Query q(db.get());
    // The join condition names only b, so the single stock row pairs with the single GoodsIn row
    // and the set has one record.
    q.setSql("SELECT s.Id, s.GoodsId, s.Quantity, b.BillType FROM GoodsStock s "
             "JOIN BillType b ON b.BillCode = 'GoodsIn'");
    q.open();
    EXPECT_EQ(q.updateTable(), "GoodsStock");
    q.edit();
    q.fieldByName("Quantity").setAsFloat(8);
    q.fieldByName("BillType").setAsString("ZZ");
    q.post();
    // BillType belongs to the joined table: the typed value stays in the record, while the table
    // keeps JH as checked below.
    EXPECT_EQ(q.fieldByName("BillType").asString(), "ZZ");
    EXPECT_DOUBLE_EQ(db->scalar("SELECT Quantity FROM GoodsStock").toDouble(), 8);
    EXPECT_EQ(db->scalar("SELECT BillType FROM BillType WHERE BillCode='GoodsIn'").toString(), "JH");
}

TEST_F(QueryTest, ABatchIsHeldThenAppliedOrCancelledWhole)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet ORDER BY Id");
    q.open();
    q.setBatchMode(true);
    // Makes one change of each sort: an update, a delete and an insert. Each is preceded by its
    // own locate or append because the current record moves in between. It runs twice, so the set
    // must be back in its first state before the second run.
    auto change = [&] {
        q.locate("Id", QStringLiteral("现金"));
        q.edit();
        q.fieldByName("BalanceSum").setAsFloat(1);
        q.post();
        q.locate("Id", QStringLiteral("建设银行"));
        q.deleteRecord();
        q.append();
        q.fieldByName("Id").setAsString(QStringLiteral("农业银行"));
        q.post();
    };
    change();
    EXPECT_TRUE(q.hasPendingUpdates());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("现金")), 100);
    EXPECT_EQ(accounts(), 3);

    // Cancelling restores the set as well as emptying the batch: the deleted record returns, the
    // added one goes, and the balance reads 100 again.
    q.cancelBatch();
    EXPECT_FALSE(q.hasPendingUpdates());
    EXPECT_EQ(q.recordCount(), 3);
    q.locate("Id", QStringLiteral("现金"));
    EXPECT_DOUBLE_EQ(q.fieldByName("BalanceSum").asFloat(), 100);

    change();
    for (int step = 1; step <= 3; ++step) {
        // Puts the failure at the first, second and third write statement in turn. Wherever it
        // strikes, the table must show none of the batch, and the batch must stay pending so that
        // the next round can send it again.
        faults::failWriteStatement(step);
        EXPECT_THROW(q.updateBatch(), DbError) << "step " << step;
        EXPECT_TRUE(q.hasPendingUpdates());
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("现金")), 100) << "step " << step;
        EXPECT_EQ(accounts(), 3) << "step " << step;
    }
    // Each armed fault has gone off by now, so the same batch, kept through three failures, is
    // finally written.
    q.updateBatch();
    EXPECT_FALSE(q.hasPendingUpdates());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("现金")), 1);
    // The statement orders by code point: 农 (U+519C), 工 (U+5DE5), 现 (U+73B0).
    EXPECT_EQ(test::listed(*db, "SELECT Id FROM AccountSet ORDER BY Id"), QStringLiteral("农业银行,工商银行,现金"));
    EXPECT_DOUBLE_EQ(db->scalar("SELECT BalanceSum FROM AccountSet WHERE Id='农业银行'").toDouble(), 0);
}

TEST_F(QueryTest, ABatchInsideTheCallersTransactionRollsBackWithIt)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet");
    q.open();
    q.setBatchMode(true);
    q.first();
    q.deleteRecord();
    db->beginTrans();
    // Must join the transaction already open. If it committed by itself, the rollback would come
    // too late and two accounts would remain.
    q.updateBatch();
    db->rollbackTrans();
    EXPECT_EQ(accounts(), 3);
}

TEST_F(QueryTest, ParametersSavedQueriesAndViews)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet WHERE BalanceSum >= :low ORDER BY BalanceSum", {{":low", 100}});
    q.open();
    // The bound is inclusive: 100 and 2000 pass, 0 does not.
    EXPECT_EQ(q.recordCount(), 2);

    db->execute("INSERT INTO SavedQuery VALUES ('QryAccountAbove', 'SELECT Id FROM AccountSet WHERE BalanceSum > :v')");
    Query s(db.get());
    // The name is given in lower case although it was saved in mixed case, so saved queries are
    // found without regard to case. Only the balance of 2000 exceeds 1000.
    s.openSaved("qryaccountabove", {{":v", 1000}});
    EXPECT_EQ(s.fieldByName("Id").asString(), QStringLiteral("工商银行"));
    EXPECT_THROW(s.openSaved("NoSuchQuery"), DbError);

    db->execute("CREATE VIEW QueryAccount AS SELECT Id, BalanceSum - FirstSum AS Moved FROM AccountSet");
    Query v(db.get());
    v.setSql("SELECT * FROM QueryAccount WHERE Moved > 0");
    v.open();
    EXPECT_EQ(v.recordCount(), 1);
    EXPECT_DOUBLE_EQ(v.fieldByName("Moved").asFloat(), 500);
}

TEST_F(QueryTest, RequeryKeepsThePosition)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet ORDER BY Id");
    q.open();
    q.setRecNo(2);
    // Changes no Id, so the order stays and record 2 is the same account before and after the
    // requery.
    db->execute("UPDATE AccountSet SET BalanceSum = 5");
    q.requery();
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_DOUBLE_EQ(q.fieldByName("BalanceSum").asFloat(), 5);
}

TEST_F(QueryTest, APostWhoseTransactionRollsBackIsReopenedWithTheTypedValues)
{
    Query q(db.get());
    q.setSql("SELECT * FROM AccountSet ORDER BY Id");
    q.open();
    // Plays a save that fails at the last moment: type enters the values, the post succeeds, and
    // only the commit is refused. By then the set regards the record as saved, so after the
    // rollback reopenLastPost() has to bring it back into editing.
    auto failedSave = [&](const std::function<void()>& type) {
        db->beginTrans();
        type();
        q.post();
        faults::failCommit();
        EXPECT_THROW(db->commitTrans(), DbError);
        db->rollbackTrans();
        q.reopenLastPost();
    };
    failedSave([&] {
        q.append();
        q.fieldByName("Id").setAsString(QStringLiteral("农业银行"));
    });
    EXPECT_EQ(q.state(), DataSetState::Insert);
    EXPECT_EQ(q.fieldByName("Id").asString(), QStringLiteral("农业银行"));
    EXPECT_TRUE(q.fieldByName("BalanceSum").isNull()); // the default read back is not kept
    EXPECT_EQ(accounts(), 3);
    q.post(); // saving again works
    EXPECT_EQ(accounts(), 4);

    q.locate("Id", QStringLiteral("现金"));
    failedSave([&] {
        q.edit();
        q.fieldByName("BalanceSum").setAsFloat(7);
    });
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_DOUBLE_EQ(q.fieldByName("BalanceSum").asFloat(), 7);
    q.cancel();
    // Cancelling goes back to the stored 100, not to the 7 that the undone post had put into the
    // record.
    EXPECT_DOUBLE_EQ(q.fieldByName("BalanceSum").asFloat(), 100);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("现金")), 100);
}

TEST_F(QueryTest, ASortSetWhileClosedAppliesToTheNextOpenOnly)
{
    Query q(db.get());
    q.setSql("SELECT Id, BalanceSum FROM AccountSet");
    q.open();
    q.setSort("BalanceSum DESC");
    EXPECT_EQ(q.fieldByName("Id").asString(), QStringLiteral("现金")); // the current record stays
    q.first();
    EXPECT_EQ(q.fieldByName("Id").asString(), QStringLiteral("工商银行"));
    q.close();
    // Clears the sort while closed; the next statement has no BalanceSum to sort by.
    q.setSort("");
    q.setSql("SELECT Id, FirstSum FROM AccountSet ORDER BY Id");
    q.open();
    EXPECT_EQ(q.fieldByName("Id").asString(), QStringLiteral("工商银行")); // the statement's order
    // An open set knows its fields, so a bad sort is refused at once and the previous one, here
    // none, stays in force.
    EXPECT_THROW(q.setSort("BalanceSum"), DbError); // not a field of this statement
    EXPECT_EQ(q.sort(), "");
    q.close();
    // With the set closed there are no fields to check against, so the name is accepted now and
    // dropped without an error at opening.
    q.setSort("Nope");
    EXPECT_NO_THROW(q.open());
    EXPECT_EQ(q.sort(), "");
}

TEST_F(QueryTest, StoredDatesReadTheSameInEveryFormAndRepeat)
{
    // A server reads a stored text as a date itself: it refuses one that names no day and reads a
    // few forms SQLite keeps as texts the layer does not take. The program stores dates in the
    // layer's own forms only, so neither engine's way with other texts is relied on.
    enum class OnServer { Same, Refused, Reads };
    struct Case {
        const char* stored;
        QDateTime expected; // invalid: the field is empty
        OnServer server = OnServer::Same;
        QDateTime serverReads = {};
    };
    // A fraction of a second is cut off, so .250 reads as 07:08:09 exactly.
    const Case cases[] = {
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05 07:08:09", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))},
        {"2024-3-5", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05T07:08", QDateTime(QDate(2024, 3, 5), QTime(7, 8))},
        {" 2024-03-05 ", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05 07:08:09.250", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))},
        {"2024-02-30", QDateTime(), OnServer::Refused},
        {"2024-03-05 24:00:00", QDateTime(), OnServer::Reads, QDateTime(QDate(2024, 3, 6), QTime(0, 0))},
        {"2024/03/05", QDateTime(), OnServer::Reads, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}, // the same text again
    };
    const bool server = test::onServer();
    QList<const Case*> stored;
    for (const Case& c : cases) {
        const auto insert = [&] {
            db->execute("INSERT INTO GsInOutDlt (Dates, BillNo) VALUES (:d, :b)", {{":d", c.stored}, {":b", c.stored}});
        };
        if (server && c.server == OnServer::Refused) {
            EXPECT_THROW(insert(), DbError) << c.stored;
            // A refused row is kept out of stored, which must match the table row for row.
            continue;
        }
        insert();
        stored << &c;
    }
    Query q(db.get());
    q.setSql("SELECT Dates, BillNo FROM GsInOutDlt ORDER BY Id");
    q.open();
    // Walks the list and the record set in step; ordering by Id gives the rows in the order they
    // were inserted.
    for (const Case* c : stored) {
        // For example, 24:00:00 on 5 March is an empty field on SQLite and midnight of 6 March on
        // a server.
        const QDateTime expected = server && c->server == OnServer::Reads ? c->serverReads : c->expected;
        const Field& f = q.fieldByName("Dates");
        EXPECT_EQ(f.isNull(), !expected.isValid()) << c->stored;
        if (expected.isValid()) EXPECT_EQ(f.asDateTime(), expected) << c->stored;
        q.next();
    }
    // The set must end together with the list, so no row was left unchecked.
    EXPECT_TRUE(q.eof());
}
