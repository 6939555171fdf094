// What the layer tells of the schema and of the connection, the same calls on every engine: tables,
// columns with their keys and defaults, indexes, the schema version, the identity of an opening,
// and the structure check.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <gtest/gtest.h>

using db::Connection;
using db::DbError;

namespace {

class CatalogTest : public ::testing::Test, public test::AccountSetFixture {
};

const db::ColumnInfo* find(const QList<db::ColumnInfo>& columns, const char* name)
{
    for (const db::ColumnInfo& c : columns)
        if (c.name == QLatin1String(name)) return &c;
    return nullptr;
}

} // namespace

TEST_F(CatalogTest, TablesAndViewsAreFoundWithoutRegardToCase)
{
    struct Case {
        const char* name;
        bool exists;
        const char* spelled;
    } cases[] = {
        {"GoodsStock", true, "GoodsStock"},
        {"goodsstock", true, "GoodsStock"},
        {"querygoods", true, "QueryGoods"}, // a view
        {"NoSuchTable", false, ""},
        {"GoodsStock; DROP TABLE GoodsStock", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db->tableExists(c.name), c.exists) << c.name;
        if (c.exists) EXPECT_EQ(db->checkedTable(c.name), c.spelled) << c.name;
    }
    const QStringList tables = db->tableNames();
    EXPECT_TRUE(tables.contains("GoodsStock"));
    EXPECT_FALSE(tables.contains("QueryGoods"));
    EXPECT_TRUE(tables.filter("sqlite_").isEmpty()); // none of the engine's own
}

TEST_F(CatalogTest, ColumnsTellTheirTypeKeyDefaultAndNumbering)
{
    db->execute("CREATE TABLE Probe (Id INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT(10) NOT NULL, "
                "Qty REAL DEFAULT 0, Note TEXT)");
    db->execute("CREATE TABLE Pair (A TEXT, B INTEGER, PRIMARY KEY (A, B))");
    const QList<db::ColumnInfo> probe = db->columnsOf("probe");
    ASSERT_EQ(probe.size(), 4);
    EXPECT_EQ(probe[0].name, "Id");
    EXPECT_EQ(probe[3].name, "Note"); // in the table's order
    EXPECT_TRUE(probe[0].autoNumbered);
    EXPECT_EQ(probe[0].primaryKeyIndex, 1);
    EXPECT_TRUE(find(probe, "Code")->notNull);
    EXPECT_EQ(find(probe, "Code")->declaredType, "TEXT(10)");
    EXPECT_EQ(find(probe, "Qty")->defaultValue.toString(), "0");
    EXPECT_TRUE(find(probe, "Note")->defaultValue.isNull());
    EXPECT_FALSE(find(probe, "Code")->autoNumbered);

    // An integer in a key of two columns is no row number.
    const QList<db::ColumnInfo> pair = db->columnsOf("Pair");
    EXPECT_EQ(find(pair, "A")->primaryKeyIndex, 1);
    EXPECT_EQ(find(pair, "B")->primaryKeyIndex, 2);
    EXPECT_FALSE(find(pair, "B")->autoNumbered);
    EXPECT_TRUE(db->columnsOf("NoSuchTable").isEmpty());
    EXPECT_EQ(db->columns("Pair").size(), 2);
}

TEST_F(CatalogTest, IndexesTellWhetherTheyAreUniqueAndTheirColumnsInOrder)
{
    const QList<db::IndexInfo> indexes = db->indexesOf("GoodsStock");
    const db::IndexInfo* stock = nullptr;
    for (const db::IndexInfo& i : indexes)
        if (i.name == "GoodsStock_Goods") stock = &i;
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(stock->unique);
    EXPECT_EQ(stock->columns, (QStringList{"GoodsId", "StorageNo"}));

    db->execute("DROP INDEX GoodsStock_Goods");
    db->execute("CREATE INDEX GoodsStock_Goods ON GoodsStock (StorageNo, GoodsId)");
    for (const db::IndexInfo& i : db->indexesOf("GoodsStock"))
        if (i.name == "GoodsStock_Goods") {
            EXPECT_FALSE(i.unique);
            EXPECT_EQ(i.columns, (QStringList{"StorageNo", "GoodsId"}));
        }
    EXPECT_TRUE(db->indexesOf("NoSuchTable").isEmpty());
}

// The schema version moves with every change of the schema and with nothing else, so a reader
// of the catalog may keep what it read until then.
TEST_F(CatalogTest, TheSchemaVersionMovesWithTheSchemaOnly)
{
    const qint64 start = db->schemaVersion();
    db->execute("INSERT INTO Storage (Id, Name) VALUES ('S1', '总仓')");
    EXPECT_EQ(db->schemaVersion(), start);
    db->execute("ALTER TABLE Storage ADD COLUMN Extra TEXT");
    const qint64 altered = db->schemaVersion();
    EXPECT_NE(altered, start);
    // Another connection's change is seen too.
    auto other = installation.openBusiness();
    other->execute("CREATE TABLE Later (Id INTEGER)");
    EXPECT_NE(db->schemaVersion(), altered);
}

// An opening has its own identity: a connection closed and opened again, on the same file and
// even at the same address, is another opening to whoever kept something for the first.
TEST_F(CatalogTest, EveryOpeningHasAnIdentityOfItsOwn)
{
    const quint64 first = db->sessionId();
    EXPECT_NE(first, 0u);
    const QString file = db->fileName();
    db->close();
    EXPECT_EQ(db->sessionId(), 0u);
    db->open(file);
    const quint64 second = db->sessionId();
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    auto other = installation.openBusiness();
    EXPECT_NE(other->sessionId(), second);
}

TEST_F(CatalogTest, TheStructureCheckTellsASoundFileFromADamagedOne)
{
    EXPECT_TRUE(db->quickCheck());
    // The damage is done to the set's file.
    SKIP_ON_SERVER();
    for (int i = 0; i < 200; ++i)
        db->execute("INSERT INTO Storage (Id, Name) VALUES (:i, :n)",
                    {{":i", QStringLiteral("S%1").arg(i)}, {":n", QString(200, u'仓')}});
    const QString file = db->fileName();
    db->close();
    // Pages past the first hold the tables; overwriting them leaves a file that opens but is not sound.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    f.seek(size / 2);
    f.write(QByteArray(int(size / 4), '\x7f'));
    f.close();
    Connection damaged;
    bool sound = true;
    try {
        damaged.open(file);
        sound = damaged.quickCheck();
    } catch (const DbError&) {
        sound = false;
    }
    EXPECT_FALSE(sound);
}

// Inserting through a record set reads back what the table stored: the row number and defaults.
TEST_F(CatalogTest, AnInsertReadsBackTheNumberAndTheDefaultsTheTableGave)
{
    db->execute("CREATE TABLE Probe (Id INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT, Qty REAL DEFAULT 7, "
                "Kind TEXT DEFAULT '甲')");
    db::Query q(db.get());
    q.setSql("SELECT * FROM Probe");
    q.open();
    EXPECT_EQ(q.fieldByName("Id").dataType(), db::FieldType::AutoInc);
    for (const char* code : {"a", "b"}) {
        q.append();
        q.fieldByName("Code").setAsString(code);
        q.post();
    }
    EXPECT_EQ(q.fieldByName("Id").asInteger(), 2);
    EXPECT_DOUBLE_EQ(q.fieldByName("Qty").asFloat(), 7);
    EXPECT_EQ(q.fieldByName("Kind").asString(), "甲");
    EXPECT_EQ(db->scalar("SELECT Code FROM Probe WHERE Id = 2").toString(), "b");
}
