/*
 * Opens the workbook with freexl, rejects protected or empty ones, selects the first sheet and
 * copies its cells as texts into a SheetCells. freexl reports failures as codes, which reason()
 * turns into messages for sys::Error. The handle is held by a guard object, so each throw on the
 * way still closes it. A worksheet has to be selected before its dimensions and cells can be asked
 * for.
 */
#include "platform/office/XlsReader.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <QFile>
#include <freexl.h>

namespace office {

namespace {

// Closes the workbook when the reader returns or throws. It must not be copied, or the same handle
// would be closed twice.
struct Handle {
    const void* h = nullptr;
    ~Handle()
    {
        if (h) freexl_close(h);
    }
};

// Message for a freexl error code; codes without a case of their own share the general message,
// which shows the number.
QString reason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("文件不存在。");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("内存不足。");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("文件的字符集无法识别。");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("文件中没有工作簿，不是Excel文件或版本太旧。");
    default:
        return QStringLiteral("文件已损坏或不是Excel工作簿（错误码%1）。").arg(code);
    }
}

} // namespace

SheetCells XlsReader::readFirstSheet(const QString& path)
{
    Handle x;
    int rc = freexl_open(QFile::encodeName(path).constData(), &x.h);
    if (rc != FREEXL_OK) throw sys::Error(reason(rc)); // the handle is closed even so
    unsigned int info = 0;
    // Checked before any cell is read. When the query itself fails, reading goes on and later
    // calls report what is wrong.
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw sys::Error(QStringLiteral("工作簿受密码保护。"));
    unsigned int sheets = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw sys::Error(QStringLiteral("工作簿中没有工作表。"));
    if ((rc = freexl_select_active_worksheet(x.h, 0)) != FREEXL_OK) throw sys::Error(reason(rc));

    SheetCells cells;
    const char* name = nullptr;
    // A missing name is no reason to give up: sheetName just stays empty.
    if (freexl_get_worksheet_name(x.h, 0, &name) == FREEXL_OK && name) cells.sheetName = QString::fromUtf8(name);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if ((rc = freexl_worksheet_dimensions(x.h, &rows, &cols)) != FREEXL_OK) throw sys::Error(reason(rc));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if ((rc = freexl_get_cell_value(x.h, r, c, &v)) != FREEXL_OK) throw sys::Error(reason(rc));
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = sys::floatToStr(v.value.double_value);
                break;
            // freexl hands out dates and times already formatted as text, so they are taken over
            // like strings.
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            // Parsed and formatted again so that date-times look the same as those from the .xlsx
            // reader, which uses the same dateTimeToStr. Text that does not parse is kept as it
            // is.
            case FREEXL_CELL_DATETIME: {
                const QDateTime d = sys::strToDateTime(QString::fromUtf8(v.value.text_value));
                text = d.isValid() ? sys::dateTimeToStr(d) : QString::fromUtf8(v.value.text_value);
                break;
            }
            // Empty cells arrive here with no text, and setText() stores nothing for them.
            default:
                break;
            }
            // freexl counts from 0 and SheetCells from 1: the cell at r 0, c 2 is stored as row 1,
            // column 3.
            cells.setText(int(r) + 1, int(c) + 1, text);
        }
    }
    return cells;
}

} // namespace office
