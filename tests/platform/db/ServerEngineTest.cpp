// The server engine: how the program's SQL reaches the server, and what a set on the server keeps
// as a file set does (these run on both engines: the tests' engine switch decides).

#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/KeyedUpdate.h"
#include "platform/db/Query.h"
#include "platform/db/Server.h"
#include "platform/db/Statement.h"
#include "platform/db/pg/PgDialect.h"
#include "platform/db/pg/PgSchema.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using db::Connection;
using db::DbError;

// Works on text alone and needs no server. Every placeholder gets its own number, even a repeated
// name: the two :id become $1 and $2, and parameters lists the name for each position so that both
// can be bound. A bare ? has an empty name.
TEST(ServerDialect, TranslatesTheProgramsSqlForTheServer)
{
    struct Case {
        const char* sql;
        const char* server;
        QStringList parameters;
    } cases[] = {
        {"SELECT Name FROM Goods WHERE Id=:id OR Id1=:id AND Unit=:unit",
         "SELECT Name FROM Goods WHERE Id=$1 OR Id1=$2 AND Unit=$3", {":id", ":id", ":unit"}},
        {"UPDATE t SET a=? WHERE b=?", "UPDATE t SET a=$1 WHERE b=$2", {"", ""}},
        {"SELECT ':id', \"GoodsId\" FROM \"Goods\"", "SELECT ':id', \"goodsid\" FROM \"goods\"", {}},
        {"SELECT 'it''s :x' -- :y\n, a", "SELECT 'it''s :x' -- :y\n, a", {}},
        {"SELECT 1 /* ? */", "SELECT 1 /* ? */", {}},
        {"WHERE Name LIKE ? ESCAPE '\\'", "WHERE Name ILIKE $1 ESCAPE '\\'", {""}},
        {"SELECT CAST(Qty AS REAL), CAST(Qty * 10000 AS INTEGER)",
         "SELECT CAST(Qty AS double precision), CAST(Qty * 10000 AS bigint)", {}},
        {"SELECT a::text FROM t", "SELECT a::text FROM t", {}},
        {"SELECT Sum1 AS Total FROM t WHERE d >= :From", "SELECT Sum1 AS Total FROM t WHERE d >= $1", {":From"}},
    };
    // The cases also hold what must not change: literals, comments and the :: cast, whose second
    // colon starts no parameter. LIKE turns into ILIKE because SQLite's LIKE ignores ASCII case,
    // and the casts widen because the server's own REAL and INTEGER are only four bytes.
    for (const Case& c : cases) {
        const db::pg::Translation t = db::pg::translateStatement(QString::fromUtf8(c.sql));
        EXPECT_EQ(t.sql, QString::fromUtf8(c.server)) << c.sql;
        EXPECT_EQ(t.parameters, c.parameters) << c.sql;
    }
    // A result column comes back folded and takes the statement's own spelling.
    EXPECT_EQ(db::pg::translateStatement("SELECT Sum1 AS Total FROM t").spellings.value("total"), "Total");
}

namespace {

// Adds nothing to the fixture: db is the open connection and installation gives the set's path and
// further connections.
class ServerSetTest : public ::testing::Test, public test::AccountSetFixture {};

} // namespace

TEST(ServerDialect, TablesMadeAtRunTimeTakeServerTypes)
{
    // server is a fragment to be found in the translated statement, not the whole of it.
    struct Case {
        const char* sql;
        const char* server;
    } cases[] = {
        {"CREATE TEMP TABLE IF NOT EXISTS T (Owner VARCHAR(40) NOT NULL, Sum1 DOUBLE PRECISION, PRIMARY KEY (Owner))",
         "double precision, PRIMARY KEY"},
        {"CREATE TABLE T (Qty DOUBLE, Price REAL DEFAULT 0)", "Qty double precision, Price double precision DEFAULT 0"},
        {"CREATE TABLE T (Code TEXT(10) COLLATE NOCASE, Dates DATETIME)", "Code citext, Dates timestamp(0)"},
    };
    for (const Case& c : cases) {
        db::pg::ServerDdl ddl;
        QString error;
        ASSERT_TRUE(db::pg::serverDdl(QString::fromUtf8(c.sql), &ddl, &error)) << c.sql;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // Runs of white space are collapsed first, so the layout of the generated text does not
        // matter.
        EXPECT_TRUE(ddl.sql.simplified().contains(QString::fromUtf8(c.server))) << ddl.sql.toStdString();
        // Guards the two-word type: replacing DOUBLE alone in DOUBLE PRECISION would leave the
        // second word standing twice.
        EXPECT_FALSE(ddl.sql.contains(QStringLiteral("PRECISION PRECISION"), Qt::CaseInsensitive)) << ddl.sql.toStdString();
    }
}

TEST_F(ServerSetTest, CodesAreFoundAndUniqueWithoutRegardToAsciiCase)
{
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('ab-1', '螺丝')");
    struct Case {
        const char* code;
        bool found;
    } cases[] = {{"ab-1", true}, {"AB-1", true}, {"Ab-1", true}, {"ab-2", false}};
    // The row has a name, so a null result can only mean that no row matched.
    for (const Case& c : cases)
        EXPECT_EQ(!db->scalar("SELECT Name FROM Goods WHERE Id = :c", {{":c", c.code}}).isNull(), c.found) << c.code;
    // The unique key folds case too, so AB-1 collides with the stored ab-1.
    EXPECT_THROW(db->execute("INSERT INTO Goods (Id, Name) VALUES ('AB-1', '又一个')"), DbError);
    // Only ASCII letters fold, as on SQLite.
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('É1', 'a')");
    // Were accented letters folded as well, this insert would be refused as a duplicate of É1.
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('é1', 'b')");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Goods WHERE Id = 'é1'").toInt(), 1);
}

TEST_F(ServerSetTest, EmptyAndCaseFoldedValuesSortAsOnSqlite)
{
    // Codes folded without case tie and fall back to the key; an empty text sorts before any
    // other, a missing one where the statement says.
    const char* rows[][2] = {{"g1", "b"}, {"g2", nullptr}, {"g3", ""}, {"g4", "B"}, {"g5", "a"}, {"g6", "甲"}};
    // A null pointer is bound as NULL and "" as an empty text; the two must stay apart because
    // they sort differently.
    for (const auto& r : rows)
        db->execute("INSERT INTO Goods (Id, Name) VALUES (:i, :n)",
                    {{":i", r[0]}, {":n", r[1] ? QVariant(QString::fromUtf8(r[1])) : QVariant()}});
    auto order = [&](const QString& sql) {
        QStringList out;
        db::Statement st(*db, sql);
        while (st.step()) out << st.value(0).toString();
        return out;
    };
    // g2 is missing and g3 empty, then a; b and B tie, so Id puts g1 before g4; 甲 comes after the
    // ASCII letters.
    EXPECT_EQ(order("SELECT Id FROM Goods ORDER BY Name NULLS FIRST, Id"),
              QStringList({"g2", "g3", "g5", "g1", "g4", "g6"}));
    // Only Name is descending. The tied pair therefore still reads g1, g4 and the result is not
    // simply the first list reversed.
    EXPECT_EQ(order("SELECT Id FROM Goods ORDER BY Name DESC NULLS LAST, Id"),
              QStringList({"g6", "g1", "g4", "g5", "g3", "g2"}));
}

TEST_F(ServerSetTest, ResultsComeBackInTheTemplatesSpellingAndTheLayersForms)
{
    db->execute("INSERT INTO Goods (Id, Name, InPrice) VALUES ('g1', '纸', 0.1)");
    db->execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('a', '2024-03-01', 'x')");
    db::Statement st(*db, "SELECT AutoId, Id, InPrice, InPrice * 3 AS Triple FROM Goods");
    ASSERT_TRUE(st.step());
    // A server folds unquoted names to lower case, so the spelling has to be restored: from the
    // table's template for AutoId, from the statement for Triple.
    EXPECT_EQ(st.columnName(0), "AutoId");
    EXPECT_EQ(st.columnName(3), "Triple");
    EXPECT_EQ(st.originTable(1), "Goods");
    EXPECT_EQ(st.originColumn(2), "InPrice");
    EXPECT_EQ(st.value(0).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(st.value(2).toDouble(), 0.1);
    // Compared for exact equality: 0.1 * 3 is 0.30000000000000004 as a double, and a rounded 0.3
    // would fail.
    EXPECT_EQ(st.value(3).toDouble(), 0.1 * 3); // the double the machine computes, not a rounded text
    // A date stored without a time comes back without one, with no 00:00:00 added.
    EXPECT_EQ(db->scalar("SELECT IntoTime FROM SystemLog").toString(), "2024-03-01");
    EXPECT_EQ(db->columnsOf("Goods").first().name, "AutoId");
    EXPECT_TRUE(db->tableNames().contains("GoodsStock"));
}

TEST_F(ServerSetTest, AViewsColumnsAreTheColumnsOfTheTablesBehindIt)
{
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('g1', '纸')");
    db->execute("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Price, Sums) VALUES ('g1', 'A', 2, 3, 6)");
    // Covers a plain column, one the view renames (GoodsName is Name of Goods) and one computed in
    // the statement, which has no origin and so gives empty names.
    db::Statement st(*db, "SELECT Id, Quantity, GoodsName, Quantity * 2 AS Twice FROM QueryFirstStock");
    const struct {
        const char* table;
        const char* column;
    } origins[] = {{"FirstStock", "Id"}, {"FirstStock", "Quantity"}, {"Goods", "Name"}, {"", ""}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(st.originTable(c), origins[c].table) << c;
        EXPECT_EQ(st.originColumn(c), origins[c].column) << c;
    }
    QString quantity;
    for (const db::ColumnInfo& c : db->columnsOf("FirstStock"))
        if (c.name == u"Quantity") quantity = c.declaredType;
    // The declared type reaches through the view as well and equals what the base table itself
    // reports.
    EXPECT_EQ(st.declaredType(1), quantity);

    // So a record set over the view edits the table's row, as the opening-stock list does.
    db::Query list(db.get());
    list.setSql("SELECT * FROM QueryFirstStock");
    list.open();
    // The view draws on two tables, yet edits must go to the one that supplies the rows' key.
    EXPECT_EQ(list.updateTable(), "FirstStock");
    list.edit();
    list.fieldByName("Quantity").setAsFloat(5);
    list.post();
    EXPECT_EQ(db->scalar("SELECT Quantity FROM FirstStock WHERE GoodsId = 'g1'").toDouble(), 5);
}

TEST_F(ServerSetTest, NumberingCanGoOnFromTheHighestKeyLeftAsOnSqlite)
{
    // The rows at the top removed, as an undone month's rows are: SQLite numbers the next row after
    // the highest key left, and a server set does so once asked.
    db->execute("INSERT INTO GoodsStock (Id, GoodsId, StorageNo) VALUES (41, 'G1', '01')");
    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('G2', '01')");
    db->execute("DELETE FROM GoodsStock WHERE GoodsId = 'G2'");
    // An empty text means that the engine needs no statement for this. G2 had taken 42 and was
    // removed, leaving 41 as the highest key, so G3 must get 42 and not 43.
    const QString after = db->dialect().continueNumberingSql("GoodsStock", "Id");
    if (!after.isEmpty()) db->execute(after);
    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('G3', '01')");
    EXPECT_EQ(db->scalar("SELECT Id FROM GoodsStock WHERE GoodsId = 'G3'").toInt(), 42);
    // Asks the server dialect directly, so the check runs on either engine: anything beyond a
    // plain table name is refused.
    EXPECT_THROW(db::pg::PgDialect::instance().continueNumberingSql("GoodsStock; DROP TABLE Goods", "Id"), DbError);
}

TEST_F(ServerSetTest, CompactingASetOnTheServerRefreshesItsStatistics)
{
    if (!test::onServer()) GTEST_SKIP() << "a file set is compacted into a new file";
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('g1', 'a'), ('g2', 'b'), ('g3', 'c')");
    // reltuples is the planner's row estimate, which VACUUM renews and an INSERT does not. The
    // name is in lower case because that is how the catalog holds it.
    const QString reltuples = "SELECT reltuples FROM pg_class WHERE relname = 'goods'";
    // Makes sure the estimate is not 3 already, or the check after compacting would prove nothing.
    ASSERT_NE(db->scalar(reltuples).toDouble(), 3);
    // It runs while the set is open.
    db::vacuumServerDatabase(db::serverDatabase(installation.businessFile()));
    EXPECT_EQ(db->scalar(reltuples).toDouble(), 3);
}

TEST_F(ServerSetTest, ADateTextAStatementWritesOutComparesWithStoredDatesThroughDateAddDays)
{
    db->execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('a', '2024-01-31 23:59:59', 'x'), "
                "('b', '2024-02-01', 'x'), ('c', '2024-02-01 08:00:00', 'x')");
    // The date is put together as text, '2024-0' with 1 + 1 and '-01' giving 2024-02-01. Passing
    // it through DateAddDays with 0 days makes it comparable with a stored date. Rows b and c are
    // on or after it; a is one second earlier.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM (SELECT CAST(2024 AS TEXT) || '-0' || CAST(1 + 1 AS TEXT) || '-01' AS d) k "
                         "JOIN SystemLog l ON l.IntoTime >= DateAddDays(k.d, 0)")
                  .toInt(),
              2);
    // 2024 is a leap year, so the day after 28 February is the 29th.
    EXPECT_EQ(db->scalar("SELECT DateAddDays(CAST('2024-02-28' AS TEXT), 1)").toString(), "2024-02-29");
}

TEST_F(ServerSetTest, RowsGivenTheirOwnKeysMoveTheNumberingOn)
{
    // Always reads through db, so a row numbered on another connection is found only once it is
    // visible to this one.
    auto keyOf = [&](const QString& id) {
        return db->scalar("SELECT AutoId FROM Goods WHERE Id = :i", {{":i", id}}).toLongLong();
    };
    auto numbered = [&](Connection& c, const QString& id) {
        c.execute("INSERT INTO Goods (Id, Name) VALUES (:i, 'n')", {{":i", id}});
        return keyOf(id);
    };
    db->execute("INSERT INTO Goods (AutoId, Id, Name) VALUES (100, 'k100', 'a')");
    EXPECT_EQ(numbered(*db, "n1"), 101);
    // A key below the numbering leaves it where it is.
    db->execute("INSERT INTO Goods (AutoId, Id, Name) VALUES (50, 'k50', 'a')");
    // The highest key is still 101, so 50 has no effect and the next number is 102.
    EXPECT_EQ(numbered(*db, "n2"), 102);

    // A load of rows with their keys in one transaction, a row numbered in the middle of it, and
    // after the commit a row numbered by another workstation.
    {
        db::Transaction tx(*db);
        // One prepared statement serves all ten rows, and has to be reset before each new set of
        // values.
        db::Statement load(*db, "INSERT INTO Goods (AutoId, Id, Name) VALUES (:k, :i, 'x')");
        for (int k = 200; k < 210; ++k) {
            load.reset();
            load.bindAll({{":k", k}, {":i", QStringLiteral("k%1").arg(k)}});
            load.execute();
        }
        // The loop ended at key 209, so the numbering must already have moved on inside the open
        // transaction.
        EXPECT_EQ(numbered(*db, "n3"), 210);
        db->execute("INSERT INTO Goods (AutoId, Id, Name) VALUES (300, 'k300', 'x')");
        tx.commit();
    }
    const std::unique_ptr<Connection> other = installation.openBusiness();
    // The numbering belongs to the set and not to a connection: another one goes on from 300.
    EXPECT_EQ(numbered(*other, "n4"), 301);
    // Keys of a transaction rolled back take nothing from the numbering.
    {
        // Leaves its scope without a commit, which rolls it back; the next number is then 302 and
        // not 501.
        db::Transaction tx(*db);
        db->execute("INSERT INTO Goods (AutoId, Id, Name) VALUES (500, 'k500', 'x')");
    }
    EXPECT_EQ(numbered(*db, "n5"), 302);

    // A table made at run time, filled without naming its columns and from a query.
    db->execute("CREATE TABLE KeyedPairs (Id INTEGER PRIMARY KEY, Name TEXT(20))");
    // With no column list the key is recognised by its position as the first value.
    db->execute("INSERT INTO KeyedPairs VALUES (7, 'x')");
    db->execute("INSERT INTO KeyedPairs (Name) VALUES ('y')");
    EXPECT_EQ(db->scalar("SELECT Id FROM KeyedPairs WHERE Name = 'y'").toLongLong(), 8);
    // The key, 300, comes out of the query and appears nowhere in the statement, yet the next row
    // must get 301.
    db->execute("INSERT INTO KeyedPairs (Id, Name) SELECT AutoId, Id FROM Goods WHERE Id = 'k300'");
    db->execute("INSERT INTO KeyedPairs (Name) VALUES ('z')");
    EXPECT_EQ(db->scalar("SELECT Id FROM KeyedPairs WHERE Name = 'z'").toLongLong(), 301);
}

TEST_F(ServerSetTest, ValuesForManyRowsGoABatchOfRowsPerStatement)
{
    // Two full batches of 500 and a remainder of 203, so a batch that is only partly filled is
    // covered too.
    constexpr int Rows = 1203;
    {
        db::Transaction tx(*db);
        db::Statement insert(*db, "INSERT INTO Goods (Id, Name) VALUES (:i, 'x')");
        for (int r = 0; r < Rows; ++r) {
            insert.reset();
            insert.bind(":i", QStringLiteral("g%1").arg(r));
            insert.execute();
        }
        tx.commit();
    }
    // Each row's values as a statement per row would have written them: doubles to the last bit,
    // texts with quotes and Chinese, missing values.
    auto price = [](int r) { return r % 7 == 0 ? QVariant() : QVariant(0.1 * r + 1.0 / 3); };
    // Missing at every fifth row, as the price is at every seventh, so rows occur with both
    // values, with either one and with neither. Row 0 has neither, so the column kinds could not
    // be told from the first row.
    auto code = [](int r) { return r % 5 == 0 ? QVariant() : QVariant(QStringLiteral("码'%1\"").arg(r)); };
    // Starts the count of write statements afresh; otherwise the inserts above would be counted as
    // well.
    db::faults::reset();
    {
        db::Transaction tx(*db);
        using Kind = db::KeyedUpdate::Kind;
        // Names the key column first, then the value columns; add() takes its values in that same
        // order.
        db::KeyedUpdate update(*db, "Goods", {"AutoId", Kind::Integer}, {{"InPrice", Kind::Real}, {"PY", Kind::Text}});
        db::Statement keys(*db, "SELECT AutoId, Id FROM Goods ORDER BY AutoId");
        while (keys.step()) {
            // Gets the row number back from the code, g12 giving 12, so the expected values can be
            // computed again when reading.
            const int r = keys.value(1).toString().mid(1).toInt();
            update.add(keys.value(0), {price(r), code(r)});
        }
        // Has to come before the commit: after two full batches 203 rows are still waiting. The
        // result is the total over all batches.
        EXPECT_EQ(update.finish(), Rows);
        tx.commit();
    }
    EXPECT_EQ(db::faults::writeStatementsSeen(), 1 + 3); // the write lock, then 500 + 500 + 203 rows
    db::Statement st(*db, "SELECT Id, InPrice, PY FROM Goods ORDER BY AutoId");
    int seen = 0;
    while (st.step()) {
        const int r = st.value(0).toString().mid(1).toInt();
        // An exact comparison, with no tolerance, since the doubles must arrive to the last bit.
        ASSERT_EQ(st.value(1), price(r)) << r;
        ASSERT_EQ(st.value(2), code(r)) << r;
        ++seen;
    }
    // Without this a result with no rows would pass, as the loop would check nothing.
    EXPECT_EQ(seen, Rows);
}

TEST_F(ServerSetTest, AnExclusiveOpenWaitsForAWorkstationThatDied)
{
    const QString target = installation.businessFile();
    // Closes the fixture's own connection, which would itself stand in the way of an exclusive
    // open, and keeps the child from inheriting it through the fork.
    db.reset();
    // The child sends one byte through this pipe once its open has succeeded, so the parent cannot
    // try before the set is really held.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t workstation = fork();
    if (workstation == 0) {
        // A second workstation with the set open; it never closes it.
        close(ready[0]);
        Connection c;
        c.open(target);
        const char ok = 1;
        (void)!write(ready[1], &ok, 1);
        // Sleeps with the connection open until the signal arrives. _exit stands below so that the
        // child could never run on into the parent's test code.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, the read below returns 0 if the child dies
    // first, where it would otherwise block for good.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    Connection exclusive;
    exclusive.setShareMode(db::ShareMode::Exclusive);
    EXPECT_THROW(exclusive.open(target), DbError);
    // SIGKILL cannot be caught, so the child gets no chance to close its connection.
    kill(workstation, SIGKILL);
    // Collects the child, so its process has certainly ended before the set is tried again.
    waitpid(workstation, nullptr, 0);
    // The set is free once its holder is gone, however it went.
    for (int attempt = 0; attempt < 50 && !exclusive.isOpen(); ++attempt) {
        try {
            exclusive.open(target);
        } catch (const DbError&) {
            // The hold may outlast the process a little, so the open is retried up to 50 times at
            // 100 ms, about five seconds in all.
            usleep(100 * 1000);
        }
    }
    EXPECT_TRUE(exclusive.isOpen());
}
