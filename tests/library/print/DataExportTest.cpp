// The data set exporters over small data sets shown by a data grid: the delimited text against
// golden files (quoting, empty values, the memo side file and its name, no side file without
// memo bytes), the HTML page against a golden file (the record count, "&nbsp", escaped captions
// and cells, currency texts, the cell handler), grids without visible columns, the dBASE table
// read back by platform/dbase and by dbfread, and the printed listing read back from its PDF.

#include "library/grids/QvDBGrid.h"
#include "library/print/export/QvDataSetToDBF.h"
#include "library/print/export/QvDataSetToHTML.h"
#include "library/print/export/QvDatasetToPrinter.h"
#include "library/print/export/QvDatasetToText.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/dbase/DbfTable.h"
#include "platform/dbase/DbfWriter.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/sys/Gbk.h"
#include "tests/support/TestInstallation.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace
{

// A file that cannot be opened reads as empty, so tests that care whether a file exists ask
// QFile::exists. Without text mode the line ends stay as written, which the comparisons need.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// VELMO_GOLDEN has to be a string literal from the build, since it is joined with the slash at
// compile time.
QByteArray golden(const char* name)
{
    return readFile(QStringLiteral(VELMO_GOLDEN "/") + QString::fromLatin1(name));
}

// A data set of the program's own kind, filled by the test, shown by a grid with the columns
// named (a name starting with "-" is a hidden column).
class ExportFixture : public testing::Test
{
protected:
    // Captions pair with columns by position. A column without one gets its field name as caption,
    // with the leading - already removed.
    void show(const QStringList& columns, const QStringList& captions = {})
    {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QString name = columns[i];
            const bool hidden = name.startsWith(u'-');
            if (hidden) name.remove(0, 1);
            TQvColumn* c = grid.Columns()->Add();
            c->SetFieldName(name);
            c->Title()->SetCaption(captions.value(i, name));
            c->SetVisible(!hidden);
        }
        // Set after the columns, so the grid meets the data with its column list complete.
        grid.SetDataSource(&source);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The order matters at destruction: the grid goes first, then the source, then the data set
    // both refer to, and the folder with the exported files last.
    QTemporaryDir dir;
    db::DataSet data;
    db::DataSource source{&data};
    TQvDBGrid grid;
};

class TextExportTest : public ExportFixture
{
protected:
    void SetUp() override
    {
        data.addFieldDef(QStringLiteral("Qty"), db::FieldType::Integer);
        data.addFieldDef(QStringLiteral("Name"), db::FieldType::String, 20);
        data.addFieldDef(QStringLiteral("Empty"), db::FieldType::String, 10);
        data.addFieldDef(QStringLiteral("Memo1"), db::FieldType::Memo);
        data.addFieldDef(QStringLiteral("Memo2"), db::FieldType::Memo);
        // Shown as a hidden column, so its x and y must not turn up in the exported text.
        data.addFieldDef(QStringLiteral("Secret"), db::FieldType::String, 10);
        data.open();
        // The first record has a quote to be doubled, a null in Empty and text in both memos. The
        // second has an empty string in Empty and no memo text, so null and empty go through the
        // same export.
        data.appendRecord({12, QStringLiteral("a\"b"), QVariant(), QStringLiteral("abc"), QStringLiteral("中文x"),
                           QStringLiteral("x")});
        data.appendRecord({7, QStringLiteral("钢笔"), QString(), QVariant(), QString(), QStringLiteral("y")});
        show({QStringLiteral("Qty"), QStringLiteral("Name"), QStringLiteral("Empty"), QStringLiteral("Memo1"),
              QStringLiteral("Memo2"), QStringLiteral("-Secret")});
    }
    TQvDatasetToText exporter;
};

} // namespace

TEST(JoinQuoted, QuotesEveryItemAndDoublesQuotesInside)
{
    // A list with one empty item gives a pair of quotes, while an empty list gives nothing at all.
    // An item of two quotes becomes six: each is doubled, and the item is then enclosed.
    const struct {
        QStringList items;
        const char* joined;
    } cases[] = {{{"12", "a\"b"}, "\"12\"\t\"a\"\"b\""},
                 {{""}, "\"\""},
                 {{}, ""},
                 {{"\"\"", "x"}, "\"\"\"\"\"\"\t\"x\""}};
    for (const auto& c : cases)
        EXPECT_EQ(JoinQuoted(c.items, u'\t', u'"'), QString::fromLatin1(c.joined)) << c.joined;
    // The character doubled is the quote that was passed in, here the apostrophe, and not a fixed
    // one.
    EXPECT_EQ(JoinQuoted({"a", "b'c"}, u',', u'\''), QStringLiteral("'a','b''c'"));
}

TEST_F(TextExportTest, LinesAndTheMemoSideFileMatchTheGoldenFiles)
{
    // A name without an extension gets .txt, and a given one is kept. The memo file replaces the
    // last extension only, so a.b.txt leads to a.b.mem.
    const struct {
        const char* given;
        const char* text;
        const char* memo;
    } cases[] = {{"out", "out.txt", "out.mem"}, {"out.csv", "out.csv", "out.mem"}, {"a.b.txt", "a.b.txt", "a.b.mem"}};
    // The same exporter and data set serve the three runs. Each run leaves the data set at its
    // end, so the next matches the golden file only if the export goes back to the first record
    // itself.
    for (const auto& c : cases) {
        ExportGridToText(exporter, &grid, path(QString::fromLatin1(c.given)));
        EXPECT_EQ(readFile(path(QString::fromLatin1(c.text))), golden("export.txt")) << c.given;
        EXPECT_EQ(readFile(path(QString::fromLatin1(c.memo))), golden("export.mem")) << c.given;
        // The memo bytes are GBK: abc takes 3, 中文x takes 2 + 2 + 1 = 5, together 8.
        EXPECT_EQ(readFile(path(QString::fromLatin1(c.memo))).size(), 8);
        EXPECT_TRUE(data.eof()) << "left after the last record";
    }
}

TEST_F(TextExportTest, WithoutMemoBytesThereIsNoSideFileAndWithoutColumnsEmptyLines)
{
    // Columns 3 and 4 are the two memos. The data set still holds their text, but hidden columns
    // contribute no bytes to a side file.
    grid.Columns()->GetColumn(3)->SetVisible(false);
    grid.Columns()->GetColumn(4)->SetVisible(false);
    exporter.Delimiter = u';';
    ExportGridToText(exporter, &grid, path(QStringLiteral("plain")));
    // Null and empty string both come out as a pair of quotes, and the last line ends with CR LF
    // like the one before it. The comparison is on GBK bytes.
    EXPECT_EQ(readFile(path(QStringLiteral("plain.txt"))), gbk::encode(QStringLiteral("\"12\";\"a\"\"b\";\"\"\r\n\"7\";\"钢笔\";\"\"\r\n")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("plain.mem"))));

    // Secret is hidden already, so hiding the first three leaves no visible column. Each of the
    // two records still writes its line end.
    for (int i = 0; i < 3; ++i)
        grid.Columns()->GetColumn(i)->SetVisible(false);
    ExportGridToText(exporter, &grid, path(QStringLiteral("none.txt")));
    EXPECT_EQ(readFile(path(QStringLiteral("none.txt"))), QByteArray("\r\n\r\n"));
}

TEST_F(TextExportTest, ItRefusesAMissingGridAndAClosedDataSet)
{
    const struct {
        bool withGrid;
        const char* message;
    } cases[] = {{false, "网格参数不存在"}, {true, "Dataset is not active"}};
    // The data set is closed for both cases, so the message about the missing grid also shows that
    // the grid is checked before the data set.
    data.close();
    for (const auto& c : cases) {
        try {
            ExportGridToText(exporter, c.withGrid ? &grid : nullptr, path(QStringLiteral("x")));
            // Reached when the export did not throw. An error of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << c.message;
        } catch (const TQvDBToTextError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // Both refusals come before the output file is created.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.txt"))));
}

namespace
{

class HtmlExportTest : public ExportFixture
{
protected:
    void SetUp() override
    {
        data.addFieldDef(QStringLiteral("Code"), db::FieldType::String, 10);
        data.addFieldDef(QStringLiteral("Name"), db::FieldType::String, 20);
        data.addFieldDef(QStringLiteral("Amount"), db::FieldType::Currency);
        data.addFieldDef(QStringLiteral("Note"), db::FieldType::String, 20);
        data.open();
        // The rows carry characters that HTML must escape, a negative, a zero and a fractional
        // amount, and a note that is once empty and once null.
        const struct {
            const char* code;
            const char* name;
            double amount;
            const char* note;
        } rows[] = {{"A1", "钢笔<红>", 1234.5, ""},
                    {"A2", "a&b", -2, "x\"y"},
                    {"A3", "铅笔", 0, "备注"},
                    {"A4", "橡皮", 0.5, nullptr},
                    {"A5", "尺子", 10, "5>3"}};
        for (const auto& r : rows)
            data.appendRecord({QString::fromLatin1(r.code), QString::fromUtf8(r.name), r.amount,
                               r.note ? QVariant(QString::fromUtf8(r.note)) : QVariant()});
        // The captions differ from the field names, and the second contains angle brackets, so
        // captions have to be escaped like cells.
        show({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Note")},
             {QStringLiteral("编码"), QStringLiteral("名称<规格>"), QStringLiteral("金额"), QStringLiteral("备注")});
    }
    TQvDataSetToHTML exporter;
};

} // namespace

TEST_F(HtmlExportTest, ThePageMatchesTheGoldenFileWithEveryTextEscaped)
{
    const QString file = path(QStringLiteral("page")); // written as given, no extension added
    ExportGridToHtml(exporter, &grid, file);
    EXPECT_EQ(readFile(file), golden("export.html"));
    EXPECT_TRUE(data.eof());
}

TEST_F(HtmlExportTest, TheCellHandlerAndTheHeadAndFootLinesGoIntoThePage)
{
    exporter.Header = QStringList{QStringLiteral("<html><body>")};
    exporter.Footer = QStringList{QStringLiteral("</body></html>")};
    QStringList seen;
    // Row 1 is the caption row and records start at row 2; columns count from 1. The last
    // parameter is the cell's text and hides the fixture's data set of the same name.
    exporter.OnFormatCell = [&](void*, int row, int column, const QString& field, QString& attrs, QString& data) {
        seen << QStringLiteral("%1/%2/%3").arg(row).arg(column).arg(field);
        // Without a column test on the row this covers the caption cell too, which is why both a
        // th and a td are expected with the attribute.
        if (column == 3) attrs = QStringLiteral("align=\"right\"");
        // Row 3 is the second record, a&b. Its text arrives already escaped as a&amp;b, and what
        // the handler returns is not escaped again, so its own tags survive.
        if (row == 3 && column == 2) data = QStringLiteral("<i>") + data + QStringLiteral("</i>");
    };
    const QString file = path(QStringLiteral("page.htm"));
    ExportGridToHtml(exporter, &grid, file);
    const QStringList lines = gbk::decode(readFile(file)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("<html><body>"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<th align=\"right\" >金额 </th>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<td nowrap align=\"right\" >￥-2.00 </td>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<td nowrap  ><i>a&amp;b</i> </td>"))) << "the handler's text stays";
    // The page ends with CR LF, so the split leaves an empty last piece and the foot line is the
    // one before it.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("</body></html>"));
    // Four columns times one caption row and five records, 24 calls.
    EXPECT_EQ(seen.size(), 4 * 6);
    // The handler is told the field name and not the caption.
    EXPECT_EQ(seen[1], QStringLiteral("1/2/Name"));
    EXPECT_EQ(seen.last(), QStringLiteral("6/4/Note"));
}

TEST_F(HtmlExportTest, AGridWithoutVisibleColumnsWritesRowsWithoutCells)
{
    for (int i = 0; i < 4; ++i)
        grid.Columns()->GetColumn(i)->SetVisible(false);
    const QString file = path(QStringLiteral("bare.html"));
    ExportGridToHtml(exporter, &grid, file);
    const QString page = gbk::decode(readFile(file));
    // The caption row and the five records still write their row tags, six in all, with nothing
    // between them.
    EXPECT_EQ(page.count(QStringLiteral("<tr>\r\n</tr>")), 6);
    EXPECT_FALSE(page.contains(QStringLiteral("<td")));
}

namespace
{

// A table of every kind the dBASE export maps.
class DbfExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // String sizes count characters, while dBASE widths count bytes. The export doubles them
        // for GBK, which makes this field 12 bytes wide.
        data.addFieldDef(QStringLiteral("Code"), db::FieldType::String, 6);
        data.addFieldDef(QStringLiteral("Name"), db::FieldType::String, 10);
        data.addFieldDef(QStringLiteral("Qty"), db::FieldType::Float);
        data.addFieldDef(QStringLiteral("Lines"), db::FieldType::Integer);
        data.addFieldDef(QStringLiteral("Paid"), db::FieldType::Boolean);
        data.addFieldDef(QStringLiteral("Day"), db::FieldType::DateTime);
        data.addFieldDef(QStringLiteral("Note"), db::FieldType::Memo);
        data.addFieldDef(QStringLiteral("SupplierName"), db::FieldType::String, 30);
        data.open();
        // 300 characters are 600 bytes in GBK, far beyond the 254 that the text column for a memo
        // holds.
        data.appendRecord({QStringLiteral("001"), QStringLiteral("钢笔"), 2.5, 3, true, QDate(2024, 3, 9),
                           QString(300, u'注'), QStringLiteral("甲公司")});
        // The time of 13:05 has no place in a dBASE date, so just the day can come back.
        data.appendRecord({QStringLiteral("A-2"), QStringLiteral("铅笔盒子（大号）"), -1.25, 0, false,
                           QDateTime(QDate(2024, 12, 31), QTime(13, 5)), QStringLiteral("短"), QVariant()});
        // Six of the eight values are null, to show that empty numbers, flags and dates are not
        // read back as 0, false or some default day.
        data.appendRecord({QStringLiteral("B3"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                           QStringLiteral("乙")});
        // The data set stands in the middle before the export, so three records in the table prove
        // that it starts from the first one.
        data.moveToRow(1);
    }
    QTemporaryDir dir;
    db::DataSet data;
};

// What dbfread makes of the table: field names and types, then the records as texts.
QJsonObject readWithDbfread(const QString& file)
{
    // Strict decoding makes a wrong code page end in an error instead of replaced characters.
    // Dates become ISO text because JSON has no date type, and an empty value becomes null.
    const char* script = R"(
import json, sys, datetime
from dbfread import DBF
t = DBF(sys.argv[1], char_decode_errors='strict')
out = {'encoding': t.encoding,
       'fields': [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],
       'records': [[None if v is None else (v.isoformat() if isinstance(v, datetime.date) else v)
                    for v in r.values()] for r in t]}
print(json.dumps(out, ensure_ascii=False))
)";
    QProcess p;
    // With -c the first argument after the script is sys.argv[1], the table's path.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    p.waitForFinished(30000);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Output that is no JSON gives an empty object, which the size checks in the test then report.
    return QJsonDocument::fromJson(out).object();
}

} // namespace

TEST_F(DbfExportTest, TheTableReadsBackTheSameInPlatformDbaseAndInDbfread)
{
    TQvDataSetToDBF exporter;
    exporter.DataSet = &data;
    // Given without an extension; the export adds .dbf.
    const QString file = dir.filePath(QStringLiteral("goods"));
    exporter.ExportToFile(file);
    EXPECT_TRUE(data.eof()) << "left after the last record";
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".dbf")));

    const dbase::DbfTable table = dbase::DbfTable::read(file + QStringLiteral(".dbf"));
    // Text widths are twice the characters: 6 gives 12 and 30 gives 60. Integer and float both
    // become numeric columns and read back as Float, with 0 and 6 decimals. The memo turns into
    // text of 254 bytes, and SupplierName is cut to ten.
    const struct {
        const char* name;
        db::FieldType type;
        int width;
        int decimals;
        const char* dbfreadType;
    } fields[] = {{"Code", db::FieldType::String, 12, 0, "C"},      {"Name", db::FieldType::String, 20, 0, "C"},
                  {"Qty", db::FieldType::Float, 19, 6, "N"},         {"Lines", db::FieldType::Float, 19, 0, "N"},
                  {"Paid", db::FieldType::Boolean, 1, 0, "L"},       {"Day", db::FieldType::DateTime, 8, 0, "D"},
                  {"Note", db::FieldType::String, 254, 0, "C"},     {"SupplierNa", db::FieldType::String, 60, 0, "C"}};
    // An assertion and not an expectation, because the loop below indexes both field lists up to
    // 7.
    ASSERT_EQ(table.fields.size(), 8);
    const QJsonObject read = readWithDbfread(file + QStringLiteral(".dbf"));
    EXPECT_EQ(read.value("encoding").toString(), QStringLiteral("cp936"));
    const QJsonArray readFields = read.value("fields").toArray();
    ASSERT_EQ(readFields.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table.fields[i].name, QString::fromLatin1(fields[i].name)) << i;
        EXPECT_EQ(table.fields[i].type, fields[i].type) << fields[i].name;
        EXPECT_EQ(table.fields[i].width, fields[i].width) << fields[i].name;
        EXPECT_EQ(table.fields[i].decimals, fields[i].decimals) << fields[i].name;
        const QJsonArray f = readFields[i].toArray();
        EXPECT_EQ(f[0].toString(), QString::fromLatin1(fields[i].name));
        EXPECT_EQ(f[1].toString(), QString::fromLatin1(fields[i].dbfreadType)) << fields[i].name;
        EXPECT_EQ(f[2].toInt(), fields[i].width) << fields[i].name;
    }

    // The values, as each reader gives them.
    const QString note = QString(127, u'注'); // 254 bytes of the 300 characters
    ASSERT_EQ(table.records.size(), 3);
    const QVariantList first = table.records[0];
    EXPECT_EQ(first[0].toString(), QStringLiteral("001"));
    EXPECT_EQ(first[1].toString(), QStringLiteral("钢笔"));
    EXPECT_DOUBLE_EQ(first[2].toDouble(), 2.5);
    EXPECT_EQ(first[3].toInt(), 3);
    EXPECT_EQ(first[4].toBool(), true);
    EXPECT_EQ(first[5].toDate(), QDate(2024, 3, 9));
    EXPECT_EQ(first[6].toString(), note);
    // Eight characters with the wide brackets, 16 bytes, fit the 20 bytes of a field that was
    // declared with 10 characters.
    EXPECT_EQ(table.records[1][1].toString(), QStringLiteral("铅笔盒子（大号）"));
    EXPECT_EQ(table.records[1][5].toDate(), QDate(2024, 12, 31));
    EXPECT_FALSE(table.records[1][4].toBool());
    // The third record has values in its first and last columns, so the loop runs over the six
    // between them.
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE(table.records[2][i].isNull()) << "empty stays empty: " << i;

    const QJsonArray records = read.value("records").toArray();
    ASSERT_EQ(records.size(), 3);
    const QJsonArray r0 = records[0].toArray(), r1 = records[1].toArray(), r2 = records[2].toArray();
    EXPECT_EQ(r0[1].toString(), QStringLiteral("钢笔"));
    EXPECT_DOUBLE_EQ(r0[2].toDouble(), 2.5);
    EXPECT_EQ(r0[3].toInt(), 3);
    EXPECT_TRUE(r0[4].toBool());
    EXPECT_EQ(r0[5].toString(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(r0[6].toString(), note);
    EXPECT_EQ(r0[7].toString(), QStringLiteral("甲公司"));
    EXPECT_DOUBLE_EQ(r1[2].toDouble(), -1.25);
    EXPECT_FALSE(r1[4].toBool());
    EXPECT_EQ(r1[5].toString(), QStringLiteral("2024-12-31"));
    // Number, flag and date are the kinds where a wrong default would look like real data, so
    // dbfread is asked for null on these three.
    EXPECT_TRUE(r2[2].isNull());
    EXPECT_TRUE(r2[4].isNull());
    EXPECT_TRUE(r2[5].isNull());
}

TEST_F(DbfExportTest, ATableOfThatNameIsReplacedAndAFailureLeavesItAsItWas)
{
    TQvDataSetToDBF exporter;
    exporter.DataSet = &data;
    const QString file = dir.filePath(QStringLiteral("goods.dbf"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These bytes are no dBASE table, so the read below succeeds only if the export replaced the
    // whole file.
    old.write("old contents");
    // Closed before the export, so the old bytes are on disk and the file is not held open while
    // it is replaced.
    old.close();
    exporter.ExportToFile(file);
    EXPECT_EQ(dbase::DbfTable::read(file).records.size(), 3);

    // A folder that does not exist: an error, and the table written before is untouched.
    EXPECT_THROW(exporter.ExportToFile(dir.filePath(QStringLiteral("no/such/folder/t.dbf"))), sys::Error);
    EXPECT_EQ(dbase::DbfTable::read(file).records.size(), 3);
    exporter.DataSet = nullptr;
    // An exporter without a data set reports an error as well, even with a file name that worked
    // before.
    EXPECT_THROW(exporter.ExportToFile(file), sys::Error);
}

TEST(DbfFieldNames, NamesAreCutToTenBytesAndKeptApart)
{
    // The limit is ten GBK bytes and no character is split: five Chinese characters make ten, but
    // after an a only four fit, nine bytes in all. A clash is found regardless of case, and the
    // suffix counts towards the limit, so SupplierNu becomes Supplier_2.
    const struct {
        const char* name;
        QStringList taken;
        const char* fitted;
    } cases[] = {{"SupplierName", {}, "SupplierNa"},
                 {"SupplierNumber", {"SupplierNu"}, "Supplier_2"},
                 {"供应商名称全称", {}, "供应商名称"},
                 {"a供应商名称", {}, "a供应商名"},
                 {"my field", {}, "my_field"},
                 {"code", {"CODE"}, "code_2"},
                 {"", {}, "FIELD"}};
    for (const auto& c : cases)
        EXPECT_EQ(dbase::DbfWriter::fitName(QString::fromUtf8(c.name), c.taken), QString::fromUtf8(c.fitted)) << c.name;
}

TEST(PrintedListing, EveryPageCarriesTheHeadAndTheFooterAndTheRecordsRunOn)
{
    test::AccountSetFixture fx;
    // Enough records to need a second page. Four digits keep one bill number from being the
    // beginning of another, which the search by text below relies on.
    for (int i = 1; i <= 120; ++i)
        fx.db->execute("INSERT INTO GsInOutDlt (BillNo, GoodsId, InQty) VALUES (:b, :g, :q)",
                       {{":b", QStringLiteral("JH%1").arg(i, 4, 10, QLatin1Char('0'))},
                        {":g", QStringLiteral("商品%1").arg(i)},
                        {":q", i}});
    db::Query q(fx.db.get());
    q.setSql("SELECT BillNo, GoodsId, InQty FROM GsInOutDlt ORDER BY Id");
    q.open();
    // This label is what the page check looks for as a column heading in place of the field name.
    q.fieldByName("BillNo").setDisplayLabel(QStringLiteral("单号"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    // The program's printer is a global setting. Here it is pointed at a PDF file, and it is set
    // back right after printing, before an assertion could leave the test early.
    report::SetProgramPrinter({QString(), pdf});
    TQvDatasetToPrinter printer;
    printer.DataSet = &q;
    printer.Title = QStringLiteral("进货清单");
    printer.Header = QStringList{QStringLiteral("测试公司")};
    printer.Footer = QStringList{QStringLiteral("制表：张三")};
    printer.Print();
    report::SetProgramPrinter({});

    // With a single page the checks for a repeated head and footer would prove nothing.
    ASSERT_GT(printer.PageCount(), 1);
    QProcess p;
    // The layout option keeps the columns of a row on one line, and the dash sends the text to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // pdftotext ends a page with a form feed, so the split would leave an empty piece after the
    // last one.
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), printer.PageCount());
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("测试公司")));
        EXPECT_TRUE(page.contains(QStringLiteral("进货清单")));
        EXPECT_TRUE(page.contains(QStringLiteral("单号")));
        EXPECT_TRUE(page.contains(QStringLiteral("制表：张三")));
    }
    // Each record once, in order, across the pages.
    const QString all = pages.join(u'\n');
    // indexOf gives -1 for a missing text, and starting from -1 makes even a missing first record
    // fail the comparison.
    int last = -1;
    for (int i = 1; i <= 120; ++i) {
        const int at = int(all.indexOf(QStringLiteral("JH%1").arg(i, 4, 10, QLatin1Char('0'))));
        // Each number must be found further on than the one before it, which tests presence and
        // order at once, over page breaks too.
        ASSERT_GT(at, last) << i;
        last = at;
    }
    // The space after the 1 keeps 商品10 and its like from matching.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("商品1 ")));
    // The last record must have moved on to a later page.
    EXPECT_FALSE(pages.first().contains(QStringLiteral("JH0120")));
    EXPECT_TRUE(q.eof());
}
