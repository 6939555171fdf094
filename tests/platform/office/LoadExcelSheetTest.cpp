// Loading worksheets into a data set: the header names text fields, the rows below become
// records, and a file that cannot be read leaves the data set closed and empty.

#include "platform/db/DataSet.h"
#include "platform/office/LoadExcelSheet.h"
#include "platform/sys/Errors.h"

#include "tests/support/DialogScript.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// VELMO_FIXTURES has to expand to a string literal, because it is pasted to the folder name at
// compile time. The file name is read as Latin-1, so keep fixture names to plain ASCII.
QString fixture(const char* name)
{
    return QStringLiteral(VELMO_FIXTURES "/office/") + QString::fromLatin1(name);
}

QStringList fieldNames(const db::DataSet& t)
{
    QStringList names;
    for (const db::FieldDef& d : t.fieldDefs()) names.append(d.name);
    return names;
}

// Flattens one record into a single line, so a whole row can be checked with one comparison. Rows
// count from 0, not from the header's position in the sheet.
QString row(db::DataSet& t, int r)
{
    QStringList cells;
    for (int f = 0; f < t.fieldCount(); ++f) {
        const QVariant v = t.rowValue(r, f);
        // A null cell gets its own mark, because toString() would make it look the same as an
        // empty string.
        cells.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return cells.join(u'|');
}

TEST(LoadExcelSheet, XlsxActiveSheetFromTheHeaderRow)
{
    test::DialogScript script;
    script.external();
    db::DataSet table;
    // This field must be gone afterwards: the field list checked below has no "Old", so loading
    // replaces the definitions instead of adding to them.
    table.addFieldDef(QStringLiteral("Old"), db::FieldType::Integer);
    // The header is in row 2, and the 3 matches the record count asserted below.
    office::LoadExcelSheet(fixture("goods.xlsx"), 2, 1, table, 3, 6);

    EXPECT_TRUE(script.shown()[0].text.endsWith(QStringLiteral("goods.xlsx"))) << "the workbook is shown";
    // A blank header is skipped; the second 编码 gets "1".
    EXPECT_EQ(fieldNames(table).join(u','), QStringLiteral("编码,名称,单价,数量,进货日期,编码1"));
    for (const db::FieldDef& d : table.fieldDefs()) {
        EXPECT_EQ(d.type, db::FieldType::String);
        EXPECT_EQ(d.size, 100);
    }
    ASSERT_TRUE(table.isActive());
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(row(table, 0), QStringLiteral("001|红富士苹果|3.5|10|2024-03-01|TRUE"));
    // Formulas give their computed values; a date with a time keeps the time.
    EXPECT_EQ(row(table, 1), QStringLiteral("002|香蕉|7|<null>|2024-03-02 12:00:00|<null>"));
    // Cells are stored untrimmed; blank ones stay null.
    EXPECT_EQ(row(table, 2), QStringLiteral("003| 梨 |<null>|0.1|<null>|<null>"));
}

TEST(LoadExcelSheet, XlsFirstSheet)
{
    test::DialogScript script;
    script.external();
    db::DataSet table;
    // The last argument is not the number of fields: 3 goes with four fields here, and 6 in the
    // xlsx test goes with six fields plus a skipped blank header.
    office::LoadExcelSheet(fixture("goods.xls"), 1, 1, table, 5, 3);
    EXPECT_EQ(fieldNames(table).join(u','), QStringLiteral("编码,名称,单价,进货日期"));
    ASSERT_EQ(table.rowCount(), 5) << "row count rows below the header, empty ones too";
    EXPECT_EQ(row(table, 0), QStringLiteral("001|苹果|3.5|2024-03-01"));
    EXPECT_EQ(row(table, 1), QStringLiteral("002|香蕉|12.25|<null>"));
    // The fifth requested row is blank in the sheet, yet it still becomes a record with four
    // nulls.
    EXPECT_EQ(row(table, 4), QStringLiteral("<null>|<null>|<null>|<null>"));
}

TEST(LoadExcelSheet, NoHeaderLeavesTheTableClosedWithoutFields)
{
    test::DialogScript script;
    script.external();
    db::DataSet table;
    // Same workbook as in the first test, but with row 6 taken as the header instead of row 2.
    office::LoadExcelSheet(fixture("goods.xlsx"), 6, 1, table, 2, 5);
    EXPECT_FALSE(table.isActive());
    EXPECT_TRUE(table.fieldDefs().isEmpty());
}

TEST(LoadExcelSheet, BrokenFilesGiveAClearErrorAndNothingLoaded)
{
    QTemporaryDir dir;
    QFile good(fixture("goods.xlsx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The broken files are cut from the bytes of the good fixtures, so they start like real
    // workbooks and fail further in.
    const QByteArray xlsx = good.readAll();
    QFile goodXls(fixture("goods.xls"));
    ASSERT_TRUE(goodXls.open(QIODevice::ReadOnly));
    const QByteArray xls = goodXls.readAll();

    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated.xlsx", xlsx.left(xlsx.size() / 2)},
        {"truncated.xls", xls.left(1500)},
        {"garbage.xlsx", QByteArray("PK\x03\x04 this is not a zip at all", 33)},
        {"text.xls", QByteArray("编码,名称\n001,苹果\n")},
        {"empty.xlsx", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        // Closing flushes the bytes to disk before the loader opens the same path.
        f.close();
        test::DialogScript script;
        db::DataSet table;
        // The table starts open with a field and a record, so finding it closed and without fields
        // shows that the failed load cleared it.
        table.addFieldDef(QStringLiteral("Kept"), db::FieldType::String, 10);
        table.open();
        table.appendRecord({QStringLiteral("x")});
        try {
            office::LoadExcelSheet(path, 1, 1, table, 10, 5);
            // Reached when no exception came. It records the failure without leaving the test, so
            // the checks below and the other cases still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const sys::Error& e) {
            // The message has to name the file and begin with 无法 ("cannot").
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.name))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法"))) << e.message().toStdString();
        }
        EXPECT_FALSE(table.isActive()) << c.name;
        EXPECT_TRUE(table.fieldDefs().isEmpty()) << c.name;
        // The error must come before the workbook is shown, unlike in the successful loads.
        EXPECT_TRUE(script.shown().isEmpty()) << "nothing shown for " << c.name;
    }
}

TEST(LoadExcelSheet, MissingFile)
{
    db::DataSet table;
    EXPECT_THROW(office::LoadExcelSheet(QStringLiteral("/nonexistent/x.xlsx"), 1, 1, table, 1, 1), sys::Error);
}

} // namespace
