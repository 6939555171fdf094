/*
 * Runs CopySetTables between two scratch SQLite databases and checks which rows the target holds
 * afterwards. Each scenario creates its tables with a short SQL script on either side, makes the
 * copy under a keep or exclusion rule, and reads one target table back as plain text to compare.
 * The copy leaves committing to its caller, so the scenarios about rules commit their own
 * transaction, while the failure scenario lets it lapse and expects the old rows back. A further
 * scenario watches the progress callback. Both connections must be closed before their files are
 * deleted and opened again.
 */
#include "periods/CopySetTables.h"

#include "platform/db/Statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using periods::CopyRule;

namespace {

// Two small databases made for each case, so that every rule shows on a table of its own.
class CopySetTablesTest : public ::testing::Test {
protected:
    // Also called by hand from the table-driven test, once per case, so it must work again after
    // both connections have been closed and their files removed.
    void SetUp() override
    {
        source.open(dir.path() + "/old.mdb", true);
        target.open(dir.path() + "/new.mdb", true);
    }
    // Splits at every semicolon without parsing SQL, so no string literal in a script may contain
    // one. Blank pieces, such as the space after a last semicolon, are skipped rather than
    // executed.
    static void run(db::Connection& c, const QString& script)
    {
        for (const QString& sql : script.split(u';', Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty()) c.execute(sql);
    }
    // Flattens a target table into one string: cells joined by commas, rows by spaces, NULL shown
    // as "-". Two rows (1, a) and (2, b) read "1,a 2,b", and an empty table gives an empty string.
    QString rows(const QString& table)
    {
        QStringList out;
        // Rowid order makes the text repeatable. It also means the name passed should be a real
        // table, which is why the case with a target view checks Base and not Shown.
        db::Statement st(target, "SELECT * FROM " + table + " ORDER BY rowid");
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) cells << (st.isNull(i) ? QStringLiteral("-") : st.value(i).toString());
            out << cells.join(u',');
        }
        return out.join(u' ');
    }

    // Declared before the connections so that it is destroyed after them: the databases are closed
    // before their directory is deleted.
    QTemporaryDir dir;
    db::Connection source;
    db::Connection target;
};

// Only the listed tables are copied. The ids list names the tables whose Id column is carried
// over, and the never list names columns left out in every table; both are matched without regard
// to case.
CopyRule keep(QStringList tables, QStringList ids = {}, QStringList never = {})
{
    return {CopyRule::Keep, tables, ids, never};
}

// The reverse choice: everything is copied but the listed tables, so an empty list lets every
// table through and leaves only the built-in exclusions to stop one.
CopyRule allBut(QStringList tables, QStringList ids = {}, QStringList never = {})
{
    return {CopyRule::Exclude, tables, ids, never};
}

} // namespace

TEST_F(CopySetTablesTest, CopiesByTableAndColumnName)
{
    // Most targets start with a row that differs from the source, so the expected text tells a
    // replaced table ("new") from an untouched one ("old"), and an emptied one from both.
    const struct Case {
        const char* what;
        const char* source;
        const char* target;
        CopyRule rule;
        const char* table;    // the target table checked
        const char* expected; // its rows afterwards
    } cases[] = {
        {"names differing only in case are one table and one column",
         "CREATE TABLE supplier (ID TEXT, NAME TEXT); INSERT INTO supplier VALUES ('S1', '甲')",
         "CREATE TABLE Supplier (Id TEXT, Name TEXT); INSERT INTO Supplier VALUES ('old', '旧')",
         keep({"SUPPLIER"}, {"Supplier"}), "Supplier", "S1,甲"},
        {"a Query table is skipped whatever the rule",
         "CREATE TABLE QueryStock (A TEXT); INSERT INTO QueryStock VALUES ('new')",
         "CREATE TABLE QueryStock (A TEXT); INSERT INTO QueryStock VALUES ('old')",
         keep({"QueryStock"}), "QueryStock", "old"},
        {"an stk table in any case is skipped",
         "CREATE TABLE stkTotal (A TEXT); INSERT INTO stkTotal VALUES ('new')",
         "CREATE TABLE StkTotal (A TEXT); INSERT INTO StkTotal VALUES ('old')", allBut({}), "StkTotal", "old"},
        {"the parameter queries are never copied",
         "CREATE TABLE SavedQuery (QueryName TEXT, SqlText TEXT); INSERT INTO SavedQuery VALUES ('Q', 'new')",
         "CREATE TABLE SavedQuery (QueryName TEXT, SqlText TEXT); INSERT INTO SavedQuery VALUES ('Q', 'old')",
         keep({"SavedQuery"}), "SavedQuery", "Q,old"},
        {"a table outside the keep list is untouched",
         "CREATE TABLE Goods (Name TEXT); INSERT INTO Goods VALUES ('new')",
         "CREATE TABLE Goods (Name TEXT); INSERT INTO Goods VALUES ('old')", keep({"Storage"}), "Goods", "old"},
        {"a table on the exclusion list is untouched",
         "CREATE TABLE AcctInfo (Name TEXT); INSERT INTO AcctInfo VALUES ('new')",
         "CREATE TABLE AcctInfo (Name TEXT); INSERT INTO AcctInfo VALUES ('old')", allBut({"acctinfo"}), "AcctInfo",
         "old"},
        {"every other table is copied under an exclusion list",
         "CREATE TABLE Storage (Name TEXT); INSERT INTO Storage VALUES ('new')",
         "CREATE TABLE Storage (Name TEXT); INSERT INTO Storage VALUES ('old')", allBut({"AcctInfo"}), "Storage",
         "new"},
        {"ID is left to the target outside the ID tables",
         "CREATE TABLE Lines (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Lines VALUES (7, 'a'); "
         "INSERT INTO Lines VALUES (9, 'b')",
         "CREATE TABLE Lines (Id INTEGER PRIMARY KEY, Name TEXT)", keep({"Lines"}, {"Goods"}), "Lines", "1,a 2,b"},
        {"ID is copied in an ID table",
         "CREATE TABLE Lines (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Lines VALUES (7, 'a')",
         "CREATE TABLE Lines (Id INTEGER PRIMARY KEY, Name TEXT)", keep({"Lines"}, {"lines"}), "Lines", "7,a"},
        {"never-copied columns are left to the target in any table",
         "CREATE TABLE Fare (AutoId INTEGER PRIMARY KEY, Id TEXT, LogId INTEGER); INSERT INTO Fare VALUES (5, '运费', 3)",
         "CREATE TABLE Fare (AutoId INTEGER PRIMARY KEY, Id TEXT, LogId INTEGER DEFAULT 0)",
         keep({"Fare"}, {"Fare"}, {"autoid", "LOGID"}), "Fare", "1,运费,0"},
        {"a row whose every column is skipped adds nothing, the table is still emptied",
         "CREATE TABLE Log (Id INTEGER, AutoId INTEGER); INSERT INTO Log VALUES (1, 2)",
         "CREATE TABLE Log (Id INTEGER, AutoId INTEGER, Note TEXT DEFAULT 'x'); INSERT INTO Log VALUES (8, 8, 'old')",
         keep({"Log"}, {}, {"AutoId"}), "Log", ""},
        {"a source column missing in the target is dropped, a target-only column takes its default",
         "CREATE TABLE Goods (Id TEXT, Gone TEXT); INSERT INTO Goods VALUES ('G1', 'lost')",
         "CREATE TABLE Goods (Id TEXT, Price REAL DEFAULT 2.5, Memo TEXT)", keep({"Goods"}, {"Goods"}), "Goods",
         "G1,2.5,-"},
        {"values of every kind, nulls included, move as they are",
         "CREATE TABLE Goods (Id TEXT, Qty REAL, N INTEGER, B BLOB, D DATETIME); "
         "INSERT INTO Goods VALUES ('G1', 1.25, NULL, x'41', '2024-12-31')",
         "CREATE TABLE Goods (Id TEXT, Qty REAL, N INTEGER DEFAULT 4, B BLOB, D DATETIME)", keep({"Goods"}, {"Goods"}),
         "Goods", "G1,1.25,-,A,2024-12-31"},
        {"a table only the target has is untouched",
         "CREATE TABLE Other (A TEXT); INSERT INTO Other VALUES ('src')",
         "CREATE TABLE Mine (A TEXT); INSERT INTO Mine VALUES ('kept')", allBut({}), "Mine", "kept"},
        {"a source view is never listed",
         "CREATE TABLE Base (A TEXT); INSERT INTO Base VALUES ('v'); CREATE VIEW Shown AS SELECT A FROM Base",
         "CREATE TABLE Shown (A TEXT); INSERT INTO Shown VALUES ('kept')", allBut({}), "Shown", "kept"},
        {"a table that is a view in the target is skipped",
         "CREATE TABLE Shown (A TEXT); INSERT INTO Shown VALUES ('src')",
         "CREATE TABLE Base (A TEXT); INSERT INTO Base VALUES ('kept'); CREATE VIEW Shown AS SELECT A FROM Base",
         allBut({}), "Base", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Close first, then delete, then open: the files of the previous case must be gone, or its
        // tables would still exist and CREATE TABLE would fail. The first pass discards the
        // databases the fixture has just opened.
        source.close();
        target.close();
        QFile::remove(dir.path() + "/old.mdb");
        QFile::remove(dir.path() + "/new.mdb");
        SetUp();
        run(source, QString::fromUtf8(c.source));
        run(target, QString::fromUtf8(c.target));
        // The copy runs inside a transaction owned by the test, which has to commit it for the
        // rows to stay.
        db::Transaction tx(target);
        periods::CopySetTables(source, target, c.rule);
        tx.commit();
        EXPECT_EQ(rows(c.table), QString::fromUtf8(c.expected));
    }
}

// The callback counts source tables, not copied ones: A and C have no counterpart in the target,
// yet the indexes still run 0, 1, 2 with a count of 3.
TEST_F(CopySetTablesTest, ProgressWalksTheSourceTables)
{
    run(source, "CREATE TABLE A (X TEXT); CREATE TABLE B (X TEXT); CREATE TABLE C (X TEXT)");
    run(target, "CREATE TABLE B (X TEXT)");
    QList<int> seen;
    periods::CopySetTables(source, target, allBut({}), [&](int index, int count) {
        EXPECT_EQ(count, 3);
        seen << index;
    });
    EXPECT_EQ(seen, QList<int>({0, 1, 2}));
}

TEST_F(CopySetTablesTest, AFailureInsideTheCallersTransactionUndoesTheWholeCopy)
{
    // The second 'dup' breaks the UNIQUE column of the target's B, so the copy fails with one row
    // of B already inserted.
    run(source, "CREATE TABLE A (X TEXT); INSERT INTO A VALUES ('new'); CREATE TABLE B (X TEXT); "
                "INSERT INTO B VALUES ('dup'); INSERT INTO B VALUES ('dup')");
    run(target, "CREATE TABLE A (X TEXT); INSERT INTO A VALUES ('old'); CREATE TABLE B (X TEXT UNIQUE)");
    {
        // The inner scope ends the transaction without a commit, which rolls it back before the
        // tables are read.
        db::Transaction tx(target);
        EXPECT_THROW(periods::CopySetTables(source, target, allBut({})), db::DbError);
    }
    // A has its old row again even if it was replaced before B failed, and B has lost the first
    // 'dup' too.
    EXPECT_EQ(rows("A"), "old");
    EXPECT_EQ(rows("B"), "");
}
