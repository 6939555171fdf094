/*
 * Turns a grid snapshot into an xlsx workbook and opens it with the desktop's program. The public
 * exports differ only in what they hand to exportAndShow, which settles the file name, has
 * writeWorkbook fill the sheet and then opens the file; a sys::Error while writing or a refused
 * opening ends in a message and false. The sheet is laid out from top to bottom as optional title,
 * header, data and optional footer. The export folder is one setting shared by the whole process.
 */
#include "platform/office/ExcelGridExport.h"

#include "platform/db/SqlValue.h"
#include "platform/office/Workbook.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace office {

namespace {

// Excel's palette entries that the export names by index: 15 grey, 40 sky blue, 5 blue.
const QColor kHeaderGrey(0xC0, 0xC0, 0xC0);
const QColor kMarkFill(0x00, 0xCC, 0xFF);
const QColor kMarkFont(0x00, 0x00, 0xFF);

bool isFloat(db::FieldType t) { return t == db::FieldType::Float || t == db::FieldType::Currency; }

int lineCount(const QString& text)
{
    QString t = text;
    // The pair is replaced first, otherwise it would count as two line breaks. A final break opens
    // no new line: "a\r\nb\n" counts 2, and an empty text 1.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return int(t.count(QLatin1Char('\n'))) + 1;
}

// The workbook's number format of a column: the grid's own decimals where its mask fixes them
// ("0.000" gives "#,##0.000_ "), so the sheet shows the figures the grid shows; otherwise two.
QString numberFormat(const GridColumn& column)
{
    // Matches masks of #, comma and 0 whose decimals are all zeros: "#,##0" gives "#,##0_ ", while
    // "0.##" does not match.
    static const QRegularExpression fixed(QStringLiteral("^[#,0]*0(?:\\.(0+))?$"));
    const QRegularExpressionMatch m = fixed.match(column.displayFormat);
    // An empty mask does not match either, so a floating-point column gets two decimals and an
    // integer column no format.
    if (!m.hasMatch()) return isFloat(column.type) ? QStringLiteral("#,##0.00_ ") : QString();
    const qsizetype decimals = m.capturedLength(1);
    return QStringLiteral("#,##0") + (decimals > 0 ? QStringLiteral(".") + QString(decimals, u'0') : QString()) +
           QStringLiteral("_ ");
}

// style is a copy, so the number format set for one cell does not carry over to the next one in
// the row.
void writeCell(Workbook& book, int row, int col, const GridColumn& column, const QVariant& value,
               CellStyle style)
{
    if (isFloat(column.type) || column.type == db::FieldType::Integer || column.type == db::FieldType::AutoInc)
        style.numberFormat = numberFormat(column);
    else if (column.type == db::FieldType::String) style.numberFormat = QStringLiteral("@");
    else if (column.type == db::FieldType::DateTime) style.numberFormat = QStringLiteral("yyyy-mm-dd");

    // A null is still written, as an empty text, so that the cell carries the fill and border of
    // its row.
    if (value.isNull()) {
        book.writeText(row, col, QString(), style);
        return;
    }
    switch (column.type) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::Integer:
    case db::FieldType::AutoInc: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // A value that does not convert keeps its text; the d of a failed conversion is 0 and
        // would show a false figure.
        if (ok) book.writeNumber(row, col, d, style);
        else book.writeText(row, col, value.toString(), style);
        return;
    }
    case db::FieldType::DateTime: {
        const QDateTime d = db::dateTimeFromSql(value);
        if (d.isValid()) book.writeDateTime(row, col, d, style);
        else book.writeText(row, col, value.toString(), style);
        return;
    }
    // Texts and flags come out as the grid draws them, so a true flag becomes "√".
    default:
        book.writeText(row, col, GridSnapshot::displayText(column, value), style);
    }
}

// Returned by reference so that setExportFolder can assign through it; empty stands for the
// default folder.
QString& exportFolderSetting()
{
    static QString folder;
    return folder;
}

void showNoExcel(const QString& savedTo)
{
    QString text = QStringLiteral("没有发现Excel!");
    if (!savedTo.isEmpty())
        text += QStringLiteral("\n工作簿已保存在: ") + QDir::toNativeSeparators(savedTo);
    ui::DialogService::messageBox(QStringLiteral("信息"), text, QMessageBox::Information);
}

bool exportAndShow(const GridSnapshot& grid, const QString& title, const QString& footer, bool eh,
                   const QString& name, bool framed = false, const QString& target = QString())
{
    QString path = target;
    try {
        // A path given by the caller is used as it is; only an empty one leads to a new name.
        if (path.isEmpty()) path = ExcelGridExport::newWorkbookPath(name);
        ExcelGridExport::writeWorkbook(path, grid, title, footer, eh, framed);
    } catch (const sys::Error&) {
        // Nothing was completed, so the message names no saved workbook, unlike the one after a
        // refused opening.
        showNoExcel(QString());
        return false;
    }
    if (!ui::DialogService::openExternal(QUrl::fromLocalFile(path))) {
        showNoExcel(path);
        return false;
    }
    return true;
}

} // namespace

QString ExcelGridExport::columnLetter(int n)
{
    // Letters count in base 26 without a zero: Z is 26, AA 27, ZZ 702, AAA 703.
    QString letters;
    // Taking 1 off first maps the letters to 0..25. For 28, 27 % 26 = 1 gives B and n becomes 1,
    // which puts A in front: AB.
    for (; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString ExcelGridExport::exportFolder()
{
    const QString& set = exportFolderSetting();
    return set.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Excel") : set;
}

void ExcelGridExport::setExportFolder(const QString& folder)
{
    exportFolderSetting() = folder;
}

QString ExcelGridExport::newWorkbookPath(const QString& name)
{
    return newExportPath(name, QStringLiteral("xlsx"));
}

QString ExcelGridExport::newExportPath(const QString& name, const QString& suffix)
{
    QDir dir(exportFolder());
    // Creates the folder together with missing parents; one that already exists counts as success.
    if (!dir.mkpath(QStringLiteral(".")))
        throw sys::Error(QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(dir.path())));
    // The caption names the file; characters that a file name cannot hold go.
    QString base = name;
    // Blanks are removed as well, so "A/B 1" becomes "AB1".
    base.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]")));
    if (base.isEmpty()) base = QStringLiteral("Book");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = dir.filePath(QStringLiteral("%1-%2.%3").arg(base, stamp, suffix));
    // The stamp is exact to the second, so another export of that name within the same second gets
    // "-2", then "-3".
    for (int i = 2; QFile::exists(path); ++i)
        path = dir.filePath(QStringLiteral("%1-%2-%3.%4").arg(base, stamp).arg(i).arg(suffix));
    return path;
}

void ExcelGridExport::writeWorkbook(const QString& path, const GridSnapshot& grid, const QString& title,
                                    const QString& footer, bool withTitleAndFooter, bool framed)
{
    Workbook book(path);
    book.addSheet();
    // An empty title takes no row even when titles are asked for; the header then moves up to row
    // 0.
    const bool titled = withTitleAndFooter && !title.isEmpty();
    const int headerRow = titled ? 1 : 0;
    const int columns = int(grid.columns.size());

    CellStyle header;
    header.fill = kHeaderGrey;
    header.alignment = Qt::AlignHCenter;
    header.bold = true;
    if (framed) {
        header.border = true;
        header.fontSize = 12;
    }
    for (int c = 0; c < columns; ++c) {
        book.writeText(headerRow, c, grid.columns[c].title, header);
        // Whole-number division of the pixel width: 64 becomes 10.
        book.setColumnWidth(c, grid.columns[c].width / 6);
    }

    // After the loop this is the row below the last record, where the footer goes and the
    // selection is put.
    int row = headerRow + 1;
    for (int r = 0; r < grid.rows.size(); ++r, ++row) {
        CellStyle style;
        if (framed) {
            style.border = true;
            style.fontSize = 12;
        }
        // value gives a null beyond the end of the list, so a snapshot without marks has level 0
        // throughout.
        const QVariant mark = grid.marstenIds.value(r);
        const int level = mark.isNull() ? 0 : mark.toInt();
        // Level 3 is bold and coloured, higher levels are bold only, and lower ones stay plain.
        if (level >= 3) style.bold = true;
        if (level == 3) {
            style.fill = kMarkFill;
            style.fontColor = kMarkFont;
        }
        for (int c = 0; c < columns; ++c) writeCell(book, row, c, grid.columns[c], grid.rows[r].value(c), style);
    }

    if (titled) {
        // The title spans the table and shows in its merged cell; a title put beside the first
        // cell would be dropped by the merge.
        CellStyle t;
        t.alignment = Qt::AlignHCenter | Qt::AlignBottom;
        t.bold = true;
        t.fontSize = 18;
        // qMax keeps the range valid for a grid without columns, where columns - 1 would be -1.
        book.mergeRange(0, 0, 0, qMax(columns - 1, 0), title, t);
    }
    if (withTitleAndFooter && !footer.isEmpty()) {
        CellStyle f;
        f.wrap = true;
        f.alignment = Qt::AlignLeft | Qt::AlignTop;
        book.mergeRange(row, 0, row, qMax(columns - 1, 0), footer, f);
        // Excel does not fit a row's height to a merged cell, so it is set from the line breaks:
        // three lines give 42.
        book.setRowHeight(row, 14.0 * lineCount(footer));
    }
    book.selectCell(row, 1);
    book.close();
}

bool ExcelGridExport::exportGrid(const GridSnapshot& grid, const QString& name)
{
    return exportAndShow(grid, QString(), QString(), false, name);
}

bool ExcelGridExport::exportGridEh(const QString& title, const QString& footer, const GridSnapshot& grid,
                                   const QString& name)
{
    return exportAndShow(grid, title, footer, true, name);
}

bool ExcelGridExport::exportFramed(const QString& title, const QString& footer, const GridSnapshot& grid,
                                   const QString& path, const QString& name)
{
    // name matters only when path is empty.
    return exportAndShow(grid, title, footer, true, name, true, path);
}

} // namespace office
