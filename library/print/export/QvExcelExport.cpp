#include "library/print/export/QvExcelExport.h"

#include "library/grids/DBGridEh.h"
#include "library/print/export/GridSnapshots.h"
#include "platform/office/ExcelGridExport.h"

namespace qv {

namespace {

// The caption of the window that holds the grid names the workbook ("商品资料-….xlsx").
QString windowCaption(const QWidget& grid)
{
    for (const QWidget* w = &grid; w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty()) return w->windowTitle();
    return QString();
}

} // namespace

bool TQvExcelExport::ExportGrid(const TQvDBGrid& grid)
{
    return office::ExcelGridExport::exportGrid(SnapshotOf(grid), windowCaption(grid));
}

bool TQvExcelExport::ExportGridEh(const QString& title, const QString& footer, const TDBGridEh& grid)
{
    return office::ExcelGridExport::exportGridEh(title, footer, SnapshotOf(grid), windowCaption(grid));
}

} // namespace qv
