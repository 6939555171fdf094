// The Excel export of a grid read back by an independent reader (xlsx2csv) and, for the cell
// formats that a CSV cannot show, from the workbook's own XML.

#include "platform/office/ExcelGridExport.h"
#include "platform/sys/Errors.h"

#include "tests/support/DialogScript.h"
#include "tests/support/ZipPart.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sheet as CSV rows through xlsx2csv, the reader Debian ships.
QList<QStringList> readBack(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("xlsx2csv"), {QStringLiteral("--dateformat"), QStringLiteral("%Y-%m-%d"), path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // CSV with quoted cells that may hold commas, quotes and line breaks.
    QList<QStringList> rows;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QStringList row;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (quoted) {
            if (c == u'"' && i + 1 < out.size() && out[i + 1] == u'"') cell += c, ++i;
            else if (c == u'"') quoted = false;
            else cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
        } else if (c == u'\n') {
            row.append(cell);
            cell.clear();
            if (!(row.size() == 1 && row[0].isEmpty())) rows.append(row);
            row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    return rows;
}

office::GridSnapshot goodsGrid()
{
    office::GridSnapshot g;
    g.columns = {
        {QStringLiteral("GoodsId"), QStringLiteral("商品编码"), 80, Qt::AlignLeft, Qt::AlignHCenter, {}, db::FieldType::String},
        {QStringLiteral("GoodsName"), QStringLiteral("商品名称"), 300, Qt::AlignLeft, Qt::AlignHCenter, {}, db::FieldType::String},
        {QStringLiteral("Quantity"), QStringLiteral("数量"), 60, Qt::AlignRight, Qt::AlignHCenter, {}, db::FieldType::Integer},
        {QStringLiteral("Sums"), QStringLiteral("金额"), 90, Qt::AlignRight, Qt::AlignHCenter, QStringLiteral("0.00"), db::FieldType::Float},
        {QStringLiteral("Dates"), QStringLiteral("日期"), 100, Qt::AlignLeft, Qt::AlignHCenter, {}, db::FieldType::DateTime},
        {QStringLiteral("Remark"), QStringLiteral("备注"), 120, Qt::AlignLeft, Qt::AlignHCenter, {}, db::FieldType::String},
    };
    g.rows = {
        {QStringLiteral("001"), QStringLiteral("红富士苹果"), 10, 35.5, QStringLiteral("2024-03-01"), QVariant()},
        {QStringLiteral("002"), QStringLiteral("香蕉"), 3, 1234.25, QDate(2024, 3, 2), QStringLiteral("=1+1")},
    };
    return g;
}

TEST(ExcelGridExport, GridReadsBackWithTheSameCells)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
    office::ExcelGridExport::writeWorkbook(path, goodsGrid(), QString(), QString(), false);

    const auto rows = readBack(path);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].join(u'|'), QStringLiteral("商品编码|商品名称|数量|金额|日期|备注"));
    // Codes stay text ("001", not 1), a formula-looking text stays text.
    EXPECT_EQ(rows[1].join(u'|'), QStringLiteral("001|红富士苹果|10|35.5|2024-03-01|"));
    EXPECT_EQ(rows[2].join(u'|'), QStringLiteral("002|香蕉|3|1234.25|2024-03-02|=1+1"));

    const QByteArray sheet = test::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_FALSE(sheet.contains("<f>")) << "no cell may become a formula";
    // Widths are the grid's pixels divided by 6: 300 px gives 50 characters.
    EXPECT_TRUE(sheet.contains("width=\"50.7109375\"") || sheet.contains("width=\"50\"")) << sheet.constData();
    const QByteArray styles = test::ZipPart(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00_ \"")) << styles.constData();
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy-mm-dd\""));
    EXPECT_TRUE(styles.contains("rgb=\"FFC0C0C0\"")) << "grey header";
}

TEST(ExcelGridExport, TitleAndFooterRowsAroundTheTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("titled.xlsx"));
    office::ExcelGridExport::writeWorkbook(path, goodsGrid(), QStringLiteral("进货明细"),
                                           QStringLiteral("制表：张三\n审核：李四\n"), true);
    const auto rows = readBack(path);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("进货明细"));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("商品编码"));
    EXPECT_EQ(rows[2].value(1), QStringLiteral("红富士苹果"));
    EXPECT_EQ(rows[4].value(0), QStringLiteral("制表：张三\n审核：李四\n"));
    const QByteArray sheet = test::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:F1\"/>")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A5:F5\"/>"));
    // Two footer lines (the final line break adds none): 28 points high.
    EXPECT_TRUE(sheet.contains("<row r=\"5\" spans=\"1:6\" ht=\"28\"")) << sheet.constData();
}

TEST(ExcelGridExport, MarkedRowsAreBoldOrHighlighted)
{
    office::GridSnapshot g = goodsGrid();
    g.rows.append(g.rows[0]);
    g.rows.append(g.rows[0]);
    g.marstenIds = {2, 3, 4, QVariant()};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marked.xlsx"));
    office::ExcelGridExport::writeWorkbook(path, g, QString(), QString(), false);
    const QByteArray styles = test::ZipPart(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("FF00CCFF")) << "row 3 on colour 40";
    EXPECT_TRUE(styles.contains("FF0000FF")) << "with font colour 5";
    EXPECT_EQ(readBack(path).size(), 5);
}

// A number column whose grid mask fixes its decimals keeps them in the workbook, so the sheet shows
// the figures the grid shows; any other number shows two.
TEST(ExcelGridExport, ANumberColumnTakesTheDecimalsItsMaskFixes)
{
    const struct {
        const char* mask;
        db::FieldType type;
        const char* format;
    } cases[] = {
        {"0.000", db::FieldType::Float, "#,##0.000_ "},     {"0", db::FieldType::Currency, "#,##0_ "},
        {"#,##0.0000", db::FieldType::Float, "#,##0.0000_ "}, {"0.00", db::FieldType::Integer, "#,##0.00_ "},
        {"0.##", db::FieldType::Float, "#,##0.00_ "},       {"", db::FieldType::Float, "#,##0.00_ "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        office::GridSnapshot g;
        g.columns = {{QStringLiteral("Sums"), QStringLiteral("金额"), 90, Qt::AlignRight, Qt::AlignHCenter,
                      QString::fromLatin1(c.mask), c.type}};
        g.rows = {{767.5}};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mask.xlsx"));
        office::ExcelGridExport::writeWorkbook(path, g, QString(), QString(), false);
        const QByteArray styles = test::ZipPart(path, "xl/styles.xml");
        EXPECT_TRUE(styles.contains(QByteArray("formatCode=\"") + c.format + "\"")) << styles.constData();
        EXPECT_EQ(readBack(path).value(1).value(0), QStringLiteral("767.5")) << "the value itself is written whole";
    }
}

TEST(ExcelGridExport, EmptyGridWritesOnlyTheHeader)
{
    office::GridSnapshot g = goodsGrid();
    g.rows.clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
    office::ExcelGridExport::writeWorkbook(path, g, QString(), QString(), false);
    EXPECT_EQ(readBack(path).size(), 1);
}

TEST(ExcelGridExport, ColumnLetters)
{
    const std::pair<int, const char*> cases[] = {{1, "A"},      {26, "Z"},     {27, "AA"},   {52, "AZ"},
                                                 {53, "BA"},    {156, "EZ"},   {157, "FA"},  {702, "ZZ"},
                                                 {703, "AAA"}, {16384, "XFD"}, {0, ""},      {-3, ""}};
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(office::ExcelGridExport::columnLetter(n), QString::fromLatin1(letters)) << n;
}

TEST(ExcelGridExport, ExportHandsTheWorkbookToTheDesktop)
{
    test::DialogScript script;
    script.external(true);
    EXPECT_TRUE(office::ExcelGridExport::exportGridEh(QString(), QString(), goodsGrid()));
    ASSERT_EQ(script.shown().size(), 1);
    const QString url = script.shown()[0].text;
    EXPECT_TRUE(url.startsWith(QStringLiteral("file://")) && url.endsWith(QStringLiteral(".xlsx"))) << url.toStdString();
    const QString path = QUrl(url).toLocalFile();
    EXPECT_EQ(readBack(path).size(), 3);
    QFile::remove(path);
}

TEST(ExcelGridExport, NoSpreadsheetProgramSaysSoAndWhereTheWorkbookIs)
{
    // The running program keeps its exports in the folder "Excel" of the program folder.
    EXPECT_EQ(office::ExcelGridExport::exportFolder(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Excel"));
    QTemporaryDir programFolder;
    office::ExcelGridExport::setExportFolder(programFolder.filePath(QStringLiteral("Excel")));
    test::DialogScript script;
    script.external(false).answer(QMessageBox::Ok);
    EXPECT_FALSE(office::ExcelGridExport::exportGrid(goodsGrid(), QStringLiteral("商品/资料")));
    const QString file = QUrl(script.shown()[0].text).toLocalFile();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("商品资料-"))) << file.toStdString();
    EXPECT_EQ(QFileInfo(file).absolutePath(), programFolder.filePath(QStringLiteral("Excel")));
    EXPECT_EQ(script.texts().last(), QStringLiteral("没有发现Excel!\n工作簿已保存在: ") + file);
    office::ExcelGridExport::setExportFolder(QString());
}

TEST(ExcelGridExport, UnwritableFolderIsAnErrorAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/x.xlsx"));
    EXPECT_THROW(office::ExcelGridExport::writeWorkbook(path, goodsGrid(), {}, {}, false), sys::Error);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
