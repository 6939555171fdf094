#pragma once
// The Excel export of grids: what a data grid or a footer grid shows goes into a new workbook
// that is then handed to the desktop's spreadsheet program. The workbook is named after the
// caption of the window that holds the grid.

#include <QString>

class QWidget;

namespace qv {

class TQvDBGrid;
class TDBGridEh;

class TQvExcelExport {
public:
    // The grid's visible columns and rows; false when the workbook could not be written.
    bool ExportGrid(const TQvDBGrid& grid);
    // The same with a title row above and a footer row below (empty texts leave them out).
    bool ExportGridEh(const QString& title, const QString& footer, const TDBGridEh& grid);
};

// The export dialog's workbook of a data grid: the table framed in a 12-point font, a title row
// above and a footer row below (empty texts leave them out), saved as fileName (a new workbook of
// the export folder when empty) and shown; false, after "没有发现Excel!", when it could not be.
bool ExportGridToExcel(const QString& title, const QString& footer, const TQvDBGrid& grid,
                       const QString& fileName = QString());

// The caption of the window that holds the widget: what names its exported files.
QString WindowCaption(const QWidget& widget);

} // namespace qv
