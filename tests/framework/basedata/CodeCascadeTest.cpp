/*
 * Checks that changing a code in a master table is carried through the tables that refer to it,
 * completely or not at all. The cascades are driven through one table of kinds and functions, so a
 * test can loop over them with the same steps. Rows are seeded from codeCascadeColumns, then
 * counted or compared as snapshots taken before and after the run. Fault injection supplies the
 * number of write statements and makes a chosen one fail. A separate test walks the database
 * schema to find code columns absent from the cascade lists.
 */
#include "framework/basedata/CodeCascade.h"
#include "platform/db/FaultInjection.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

using CascadeFunction = void (*)(db::Connection&, const QString&, const QString&);

// Pairs a cascade with the kind whose column list describes it. The two must belong together,
// because rows are seeded by kind and rewritten by function.
struct Cascade {
    BaseDataKind kind;
    CascadeFunction run;
};

// The Client kind is served by the partner cascade and Operationer by the staff cascade. An entry
// added here is picked up by both looping tests.
const Cascade cascades[] = {
    {BaseDataKind::Goods, &CascadeGoodsCode},
    {BaseDataKind::Client, &CascadePartnerCode},
    {BaseDataKind::Storage, &CascadeStorageCode},
    {BaseDataKind::Operationer, &CascadeStaffCode},
};

std::string nameOf(BaseDataKind kind)
{
    return baseDataTable(kind).toStdString();
}

class CodeCascadeTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    // The fault state is reached through free functions and is not part of the fixture, so a fault
    // still armed when an assertion ends a test early has to be cleared here.
    void TearDown() override { db::faults::reset(); }

    // One row per column of the cascade holding `code` and one holding another code; masters
    // get a bill number of their own.
    void seed(BaseDataKind kind, const QString& code)
    {
        // A table listed with two columns gets four rows, two for each column, and each row fills
        // just the column it was made for.
        for (const CodeColumn& c : codeCascadeColumns(kind))
            for (const QString& value : {code, QStringLiteral("Z99")}) {
                QString keyColumn;
                // Only a text column that comes first in the primary key needs a made-up value.
                // For other tables the insert names the code column alone and leaves the key to
                // the database.
                for (const db::ColumnInfo& info : db->columns(c.table))
                    if (info.primaryKeyIndex == 1 && info.declaredType.startsWith(u"TEXT"))
                        keyColumn = info.name;
                if (keyColumn.isEmpty())
                    db->execute("INSERT INTO " + c.table + " (" + c.column + ") VALUES (:v)",
                                {{":v", value}});
                else
                    db->execute("INSERT INTO " + c.table + " (" + keyColumn + ", " + c.column +
                                    ") VALUES (:k, :v)",
                                {{":k", QStringLiteral("K%1").arg(++m_keys)}, {":v", value}});
            }
    }

    // Every value of every table the cascade touches, in the order of the table's key.
    QStringList snapshot(BaseDataKind kind)
    {
        QStringList out;
        for (const CodeColumn& c : codeCascadeColumns(kind)) {
            // Keyed by position in the primary key, so the map hands back the columns of a
            // composite key in key order. A table without a key is ordered by the code column
            // itself, which still gives a repeatable list.
            QMap<int, QString> key;
            for (const db::ColumnInfo& info : db->columns(c.table))
                if (info.primaryKeyIndex > 0) key.insert(info.primaryKeyIndex, info.name);
            const QString order = key.isEmpty() ? c.column : QStringList(key.values()).join(u", ");
            // NULL is written as '-', so a NULL turned into an empty string, or the reverse, shows
            // up as a difference.
            out << c.table + u'.' + c.column + u'=' +
                       test::listed(*db, "SELECT COALESCE(" + c.column + ", '-') FROM " + c.table + " ORDER BY " + order);
        }
        return out;
    }

    int count(const QString& table, const QString& column, const QString& value)
    {
        // Table and column names cannot be bound as parameters and are joined into the text; the
        // value is bound.
        return db
            ->scalar("SELECT count(*) FROM " + table + " WHERE " + column + " = :v",
                     {{":v", value}})
            .toInt();
    }

    // Runs on across all seed() calls of a test, giving K1, K2 and so on, so seeding several kinds
    // into one table does not repeat a key.
    int m_keys = 0;
};

} // namespace

TEST_F(CodeCascadeTest, EachCascadeRewritesEveryColumnItNamesAndNothingElse)
{
    for (const Cascade& cascade : cascades) {
        seed(cascade.kind, QStringLiteral("A01"));
        // Restarts the statement count after the inserts of seed(), so that the check below sees
        // the cascade's own writes.
        db::faults::reset();
        {
            db::Transaction tx(*db);
            cascade.run(*db, QStringLiteral("A01"), QStringLiteral("B01"));
            tx.commit();
        }
        const QList<CodeColumn>& columns = codeCascadeColumns(cascade.kind);
        for (const CodeColumn& c : columns) {
            const std::string where =
                nameOf(cascade.kind) + ": " + (c.table + u'.' + c.column).toStdString();
            // a table named twice (MonAccount) holds one seeded row per column
            EXPECT_EQ(count(c.table, c.column, "A01"), 0) << where;
            // At least one rather than exactly one: the kinds share one database, and rows from an
            // earlier pass of the loop may sit in the same table.
            EXPECT_GE(count(c.table, c.column, "B01"), 1) << where;
            EXPECT_GE(count(c.table, c.column, "Z99"), 1) << where;
        }
        // BEGIN, one statement per column, COMMIT at most
        EXPECT_GE(db::faults::writeStatementsSeen(), int(columns.size())) << nameOf(cascade.kind);
    }
}

TEST_F(CodeCascadeTest, GoodsCascadeReachesProductReceiptsRecipesAndAssemblies)
{
    seed(BaseDataKind::Goods, QStringLiteral("P-1"));
    CascadeGoodsCode(*db, QStringLiteral("P-1"), QStringLiteral("P-2"));
    const std::pair<const char*, const char*> mended[] = {{"DetailProdIn", "GoodsId"},
                                                          {"DetailGsMix", "GoodsId"},
                                                          {"GoodsMix", "ProcGoodsId"},
                                                          {"DetailComb1", "GoodsId"},
                                                          {"DetailComb2", "GoodsId"}};
    for (const auto& [table, column] : mended)
        EXPECT_EQ(count(table, column, "P-2"), 1) << table;
}

// The two ledgers keep posted codes where a name is stored beside them, so the partner and staff
// cascades must pass those columns by. FundGetPayDlt.Client is the exception and moves from C01 to
// C02.
TEST_F(CodeCascadeTest, LedgerColumnsBesideAStoredNameKeepTheCodeAsPosted)
{
    db->execute("INSERT INTO GsInOutDlt (GoodsId, Client, Clerk) VALUES ('G', 'C01', 'S01')");
    db->execute("INSERT INTO FundGetPayDlt (Client, Clerk) VALUES ('C01', 'S01')");
    CascadePartnerCode(*db, "C01", "C02");
    CascadeStaffCode(*db, "S01", "S02");
    EXPECT_EQ(count("GsInOutDlt", "Client", "C01"), 1);
    EXPECT_EQ(count("GsInOutDlt", "Clerk", "S01"), 1);
    EXPECT_EQ(count("FundGetPayDlt", "Clerk", "S01"), 1);
    // the receivable ledger follows the partner
    EXPECT_EQ(count("FundGetPayDlt", "Client", "C02"), 1);
}

TEST_F(CodeCascadeTest, EveryColumnThatStoresACodeIsInItsCascade)
{
    // Columns whose name says which code they hold; a new table with such a column must be
    // added to its cascade (or, for a ledger's copy beside a stored name, listed here).
    const QStringList postedCopies = {"GsInOutDlt.Client", "GsInOutDlt.Clerk",
                                      "FundGetPayDlt.Clerk",
                                      // typed by hand, never picked: a name, not a staff code
                                      "NtSendAdd.Clerk"};
    // Maps a column name to the kind of code it holds, or to nothing if the name does not tell.
    // StorageNo is matched as a prefix, so a name with a suffix counts as well; the other names
    // must match whole.
    auto kindOf = [](const QString& column) -> std::optional<BaseDataKind> {
        if (column.compare(u"GoodsId", Qt::CaseInsensitive) == 0 ||
            column.compare(u"ProcGoodsId", Qt::CaseInsensitive) == 0)
            return BaseDataKind::Goods;
        if (column.startsWith(u"StorageNo", Qt::CaseInsensitive)) return BaseDataKind::Storage;
        if (column.compare(u"Client", Qt::CaseInsensitive) == 0 ||
            column.compare(u"Supplier", Qt::CaseInsensitive) == 0)
            return BaseDataKind::Client;
        if (column.compare(u"Clerk", Qt::CaseInsensitive) == 0 ||
            column.compare(u"Operationer", Qt::CaseInsensitive) == 0)
            return BaseDataKind::Operationer;
        return std::nullopt;
    };
    for (const QString& table : db->tableNames())
        for (const db::ColumnInfo& column : db->columns(table)) {
            const auto kind = kindOf(column.name);
            // The exceptions are compared with exact case, so an entry must be spelled as the
            // schema reports it, while the search in the cascade list below ignores case.
            if (!kind || postedCopies.contains(table + u'.' + column.name)) continue;
            bool listed = false;
            for (const CodeColumn& c : codeCascadeColumns(*kind))
                listed = listed || (c.table.compare(table, Qt::CaseInsensitive) == 0 &&
                                    c.column.compare(column.name, Qt::CaseInsensitive) == 0);
            EXPECT_TRUE(listed) << (table + u'.' + column.name).toStdString();
        }
}

TEST_F(CodeCascadeTest, NothingRunsWhenTheCodeWasNotChanged)
{
    seed(BaseDataKind::Goods, QStringLiteral("A01"));
    const QStringList before = snapshot(BaseDataKind::Goods);
    db::faults::reset();
    CascadeGoodsCode(*db, QString(), QStringLiteral("A01")); // a new item
    CascadeGoodsCode(*db, QStringLiteral("A01"), QStringLiteral("A01"));
    // Both calls must return before their first write: an empty old code has no references to
    // rewrite, and equal codes have nothing to change.
    EXPECT_EQ(db::faults::writeStatementsSeen(), 0);
    EXPECT_EQ(snapshot(BaseDataKind::Goods), before);
    // a blank new code would orphan every reference
    EXPECT_THROW(CascadeGoodsCode(*db, QStringLiteral("A01"), QStringLiteral(" ")), sys::Error);
    EXPECT_EQ(snapshot(BaseDataKind::Goods), before);
}

// First a run without commit measures how many write statements a cascade takes, then the run is
// repeated once per statement with that one failing. A failing commit and a failure without an
// outer transaction follow.
TEST_F(CodeCascadeTest, AFailureAtAnyStepLeavesEveryTableUnchanged)
{
    for (const Cascade& cascade : cascades) {
        seed(cascade.kind, QStringLiteral("A01"));
        const QStringList before = snapshot(cascade.kind);

        // Learn the steps of the save: the caller's transaction around the cascade.
        db::faults::reset();
        {
            // Left without commit, so the end of the block rolls the changes back and A01 is still
            // there for the runs that follow.
            db::Transaction tx(*db);
            cascade.run(*db, QStringLiteral("A01"), QStringLiteral("B01"));
        }
        const int steps = db::faults::writeStatementsSeen();
        // Fewer steps than columns would mean the loop below skips some rewrites, so the test
        // stops here instead of passing on too little.
        ASSERT_GE(steps, int(codeCascadeColumns(cascade.kind).size()));
        ASSERT_EQ(snapshot(cascade.kind), before);

        for (int step = 1; step <= steps; ++step) {
            db::faults::reset();
            // Steps count from 1 and start over with the reset above. Arming has to come after
            // that reset, which would otherwise clear it.
            db::faults::failWriteStatement(step);
            EXPECT_THROW(
                {
                    db::Transaction tx(*db);
                    cascade.run(*db, QStringLiteral("A01"), QStringLiteral("B01"));
                    tx.commit();
                },
                db::DbError)
                << nameOf(cascade.kind) << " step " << step;
            // Read after the exception has left the block and destroyed the transaction, so the
            // rollback has already happened.
            EXPECT_EQ(snapshot(cascade.kind), before) << nameOf(cascade.kind) << " step " << step;
        }
        db::faults::reset();
        // Here the column rewrites have all succeeded and only the final commit is refused.
        db::faults::failCommit();
        EXPECT_THROW(
            {
                db::Transaction tx(*db);
                cascade.run(*db, QStringLiteral("A01"), QStringLiteral("B01"));
                tx.commit();
            },
            db::DbError);
        EXPECT_EQ(snapshot(cascade.kind), before) << nameOf(cascade.kind) << " commit";

        // Without a caller's transaction the cascade holds its own.
        db::faults::reset();
        // A late statement is chosen so that earlier rewrites are already in place and have to be
        // undone by the cascade itself.
        db::faults::failWriteStatement(steps - 1);
        EXPECT_THROW(cascade.run(*db, QStringLiteral("A01"), QStringLiteral("B01")), db::DbError);
        // A transaction left open would swallow the work of the next kind in the loop.
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(snapshot(cascade.kind), before) << nameOf(cascade.kind) << " own transaction";
    }
}
