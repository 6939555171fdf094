// Loading a dBASE table into a data set: field definitions from the table, every live record,
// GBK texts; a broken file leaves the data set closed and empty.

#include "platform/db/DataSet.h"
#include "platform/dbase/LoadDbfTable.h"
#include "platform/sys/Errors.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString fixture()
{
    return QStringLiteral(VELMO_FIXTURES "/office/goods.dbf");
}

TEST(LoadDbfTable, FieldsAndLiveRecords)
{
    db::DataSet table;
    table.addFieldDef(QStringLiteral("Old"), db::FieldType::String, 5);
    dbase::LoadDbfTable(fixture(), table);

    const struct {
        const char* name;
        db::FieldType type;
        int size;
    } fields[] = {{"CODE", db::FieldType::String, 10}, {"NAME", db::FieldType::String, 20},
                  {"PRICE", db::FieldType::Float, 0},  {"QTY", db::FieldType::Integer, 0},
                  {"INDATE", db::FieldType::DateTime, 0}, {"ACTIVE", db::FieldType::Boolean, 0}};
    ASSERT_EQ(table.fieldDefs().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table.fieldDefs()[i].name, QString::fromLatin1(fields[i].name));
        EXPECT_EQ(table.fieldDefs()[i].type, fields[i].type) << fields[i].name;
        EXPECT_EQ(table.fieldDefs()[i].size, fields[i].size) << fields[i].name;
    }
    ASSERT_TRUE(table.isActive());
    ASSERT_EQ(table.rowCount(), 2) << "the deleted record is left out";
    table.first();
    EXPECT_EQ(table.fieldByName(QStringLiteral("CODE")).asString(), QStringLiteral("001"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("苹果"));
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("PRICE")).asFloat(), 3.5);
    EXPECT_EQ(table.fieldByName(QStringLiteral("QTY")).asInteger(), 10);
    EXPECT_EQ(table.fieldByName(QStringLiteral("INDATE")).asDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(table.fieldByName(QStringLiteral("ACTIVE")).asBoolean());
    table.next();
    EXPECT_EQ(table.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("香蕉（进口）"));
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("PRICE")).asFloat(), 12.25);
    EXPECT_TRUE(table.fieldByName(QStringLiteral("QTY")).isNull());
    EXPECT_TRUE(table.fieldByName(QStringLiteral("INDATE")).isNull());
    EXPECT_FALSE(table.fieldByName(QStringLiteral("ACTIVE")).asBoolean());
}

TEST(LoadDbfTable, BrokenFilesGiveAClearErrorAndNothingLoaded)
{
    QFile good(fixture());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray dbf = good.readAll();
    QByteArray badNumber = dbf;
    badNumber.replace("     12.25", "     12x25");

    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"truncated.dbf", dbf.left(dbf.size() - 60), "不完整"},
        {"header.dbf", dbf.left(20), "太短"},
        {"garbage.dbf", QByteArray(400, 'x'), "不是dBASE表"},
        {"number.dbf", badNumber, "不是有效的数值"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        db::DataSet table;
        table.addFieldDef(QStringLiteral("Kept"), db::FieldType::String, 10);
        table.open();
        try {
            dbase::LoadDbfTable(path, table);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.name))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
        EXPECT_FALSE(table.isActive()) << c.name;
        EXPECT_TRUE(table.fieldDefs().isEmpty()) << c.name;
    }
    db::DataSet table;
    EXPECT_THROW(dbase::LoadDbfTable(dir.filePath(QStringLiteral("missing.dbf")), table), sys::Error);
}

} // namespace
