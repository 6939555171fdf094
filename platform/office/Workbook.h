#pragma once
// A new .xlsx workbook written through libxlsxwriter: sheets, typed cells with their styles,
// column widths, row heights and merged ranges. The file appears only when close() succeeds
// (it is written beside the target and renamed), so a failed write never leaves half a workbook
// under the chosen name.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace office {

struct CellStyle {
    bool bold = false;
    double fontSize = 0; // points; 0 keeps Excel's default
    QString numberFormat;
    Qt::Alignment alignment = {};
    QColor fill;
    QColor fontColor;
    bool wrap = false;
    bool border = false;
    bool operator==(const CellStyle&) const = default;
};

class Workbook {
public:
    // Raises sys::Error when the workbook cannot be started.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Rows and columns count from 0. Writing needs a sheet.
    void addSheet(const QString& name = QString());
    void writeText(int row, int col, const QString& text, const CellStyle& style = {});
    void writeNumber(int row, int col, double value, const CellStyle& style = {});
    void writeDateTime(int row, int col, const QDateTime& value, const CellStyle& style = {});
    void writeBoolean(int row, int col, bool value, const CellStyle& style = {});
    void writeBlank(int row, int col, const CellStyle& style);
    void mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                    const CellStyle& style = {});
    // Width in Excel's characters; height in points.
    void setColumnWidth(int col, double width);
    void setRowHeight(int row, double height);
    void selectCell(int row, int col);

    // Writes the file; raises sys::Error naming the file when that fails.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace office
