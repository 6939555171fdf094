/*
 * Builds the workbook under a temporary name with libxlsxwriter and moves it to the chosen path at
 * the end. Cell writers go through Impl, which supplies the current sheet, turns a CellStyle into
 * a shared format and remembers the first error. Cell errors are therefore not raised where they
 * happen but by close(). close() has to be the last call, since it frees the book together with
 * its sheets and formats; without it the destructor discards the work.
 */
#include "platform/office/Workbook.h"

#include "platform/sys/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace office {

struct Workbook::Impl {
    QString path;
    QString tempPath;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    // One libxlsxwriter format per distinct style, looked up by comparison. The book owns the
    // formats, so the pointers are valid only until workbook_close().
    QList<std::pair<CellStyle, lxw_format*>> formats;
    lxw_error firstError = LXW_NO_ERROR;

    lxw_format* format(const CellStyle& s)
    {
        // A null format means Excel's default cell format, so plain cells add no entry to the
        // list.
        if (s == CellStyle()) return nullptr;
        for (const auto& f : formats)
            if (f.first == s) return f.second;
        lxw_format* f = workbook_add_format(book);
        if (s.bold) format_set_bold(f);
        if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
        if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
        // Horizontal and vertical alignment are separate settings of a format, hence two chains.
        // Right with vertical centre sets both; within one axis the first matching flag wins.
        if (s.alignment & Qt::AlignHCenter) format_set_align(f, LXW_ALIGN_CENTER);
        else if (s.alignment & Qt::AlignRight) format_set_align(f, LXW_ALIGN_RIGHT);
        else if (s.alignment & Qt::AlignLeft) format_set_align(f, LXW_ALIGN_LEFT);
        if (s.alignment & Qt::AlignVCenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        else if (s.alignment & Qt::AlignBottom) format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
        else if (s.alignment & Qt::AlignTop) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (s.fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // Drops the alpha byte, as libxlsxwriter expects plain RGB: 0xFFFF8000 becomes
            // 0xFF8000.
            format_set_bg_color(f, lxw_color_t(s.fill.rgb() & 0xFFFFFF));
        }
        if (s.fontColor.isValid()) format_set_font_color(f, lxw_color_t(s.fontColor.rgb() & 0xFFFFFF));
        if (s.wrap) format_set_text_wrap(f);
        if (s.border) format_set_border(f, LXW_BORDER_THIN);
        formats.append({s, f});
        return f;
    }

    // Keeps the first error only, because later ones are often just its consequences; close()
    // reports it.
    void check(lxw_error e)
    {
        if (e != LXW_NO_ERROR && firstError == LXW_NO_ERROR) firstError = e;
    }

    // Creates a sheet with a default name when something is written before addSheet().
    lxw_worksheet* ws()
    {
        if (!sheet) sheet = workbook_add_worksheet(book, nullptr);
        return sheet;
    }
};

Workbook::Workbook(const QString& path) : d(std::make_unique<Impl>())
{
    d->path = QFileInfo(path).absoluteFilePath();
    d->tempPath = d->path + QStringLiteral(".part");
    // Clears away a leftover of an earlier run that did not finish.
    QFile::remove(d->tempPath);
    d->book = workbook_new(QFile::encodeName(d->tempPath).constData());
    // A throw here skips ~Workbook, which is fine because there is no book to free yet.
    if (!d->book) throw sys::Error(QStringLiteral("无法创建Excel文件“%1”。").arg(QDir::toNativeSeparators(path)));
}

Workbook::~Workbook()
{
    if (d->book) {
        // Not closed: the workbook is abandoned, and so is anything written so far.
        workbook_close(d->book);
        QFile::remove(d->tempPath);
    }
}

// Makes the new sheet the target of the writes that follow; there is no way back to an earlier
// one. libxlsxwriter returns null for a name Excel would not accept, such as a duplicate.
void Workbook::addSheet(const QString& name)
{
    d->sheet = workbook_add_worksheet(d->book, name.isEmpty() ? nullptr : name.toUtf8().constData());
    if (!d->sheet) throw sys::Error(QStringLiteral("无法在Excel文件中加入工作表“%1”。").arg(name));
}

void Workbook::writeText(int row, int col, const QString& text, const CellStyle& style)
{
    // Empty text with the default style writes nothing; with a style, the cell still gets its fill
    // or border.
    if (text.isEmpty()) {
        if (!(style == CellStyle())) writeBlank(row, col, style);
        return;
    }
    d->check(worksheet_write_string(d->ws(), lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(),
                                    d->format(style)));
}

void Workbook::writeNumber(int row, int col, double value, const CellStyle& style)
{
    d->check(worksheet_write_number(d->ws(), lxw_row_t(row), lxw_col_t(col), value, d->format(style)));
}

void Workbook::writeDateTime(int row, int col, const QDateTime& value, const CellStyle& style)
{
    // Milliseconds go into the fractional seconds: 7 s and 250 ms become 7.25.
    lxw_datetime dt{value.date().year(), value.date().month(), value.date().day(),
                    value.time().hour(), value.time().minute(),
                    value.time().second() + value.time().msec() / 1000.0};
    d->check(worksheet_write_datetime(d->ws(), lxw_row_t(row), lxw_col_t(col), &dt, d->format(style)));
}

void Workbook::writeBoolean(int row, int col, bool value, const CellStyle& style)
{
    d->check(worksheet_write_boolean(d->ws(), lxw_row_t(row), lxw_col_t(col), value ? 1 : 0, d->format(style)));
}

void Workbook::writeBlank(int row, int col, const CellStyle& style)
{
    d->check(worksheet_write_blank(d->ws(), lxw_row_t(row), lxw_col_t(col), d->format(style)));
}

void Workbook::mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                          const CellStyle& style)
{
    // libxlsxwriter refuses to merge a single cell, and that error would make close() fail, so a
    // range of one cell is written as an ordinary text.
    if (firstRow == lastRow && firstCol == lastCol) {
        writeText(firstRow, firstCol, text, style);
        return;
    }
    d->check(worksheet_merge_range(d->ws(), lxw_row_t(firstRow), lxw_col_t(firstCol), lxw_row_t(lastRow),
                                   lxw_col_t(lastCol), text.toUtf8().constData(), d->format(style)));
}

void Workbook::setColumnWidth(int col, double width)
{
    // The same column is given as first and last, so just one column changes; the null format
    // leaves its cell style alone.
    d->check(worksheet_set_column(d->ws(), lxw_col_t(col), lxw_col_t(col), width, nullptr));
}

void Workbook::setRowHeight(int row, double height)
{
    d->check(worksheet_set_row(d->ws(), lxw_row_t(row), height, nullptr));
}

void Workbook::selectCell(int row, int col)
{
    worksheet_set_selection(d->ws(), lxw_row_t(row), lxw_col_t(col), lxw_row_t(row), lxw_col_t(col));
}

// Finishes the temporary file first and touches the target only once that has worked. An error
// from any earlier cell write counts as a failure too, even when the file itself could be written.
void Workbook::close()
{
    d->ws(); // a workbook needs at least one sheet
    lxw_error e = workbook_close(d->book);
    // workbook_close() frees the book even when it fails; clearing the pointer keeps the
    // destructor from closing it again.
    d->book = nullptr;
    if (e == LXW_NO_ERROR) e = d->firstError;
    const QString shown = QDir::toNativeSeparators(d->path);
    if (e != LXW_NO_ERROR) {
        QFile::remove(d->tempPath);
        throw sys::Error(QStringLiteral("写入Excel文件“%1”失败：%2").arg(shown, QString::fromUtf8(lxw_strerror(e))));
    }
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(d->path);
    if (!QFile::rename(d->tempPath, d->path)) {
        QFile::remove(d->tempPath);
        throw sys::Error(QStringLiteral("无法写入Excel文件“%1”，文件可能正被其他程序打开。").arg(shown));
    }
}

} // namespace office
