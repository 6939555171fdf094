/*
 * Passes grids to the office layer's Excel export: each call takes a snapshot of the grid and adds
 * the caption of the surrounding window.
 */
#include "library/print/export/QvExcelExport.h"

#include "library/grids/DBGridEh.h"
#include "library/print/export/GridSnapshots.h"
#include "platform/office/ExcelGridExport.h"

namespace qv {

// Starts at the widget itself and climbs to its parents. The nearest title that isn't empty wins,
// and without one the result is empty.
QString WindowCaption(const QWidget& widget)
{
    // "商品资料-….xlsx"
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty()) return w->windowTitle();
    return QString();
}

bool TQvExcelExport::ExportGrid(const TQvDBGrid& grid)
{
    return office::ExcelGridExport::exportGrid(SnapshotOf(grid), WindowCaption(grid));
}

bool TQvExcelExport::ExportGridEh(const QString& title, const QString& footer, const TDBGridEh& grid)
{
    return office::ExcelGridExport::exportGridEh(title, footer, SnapshotOf(grid), WindowCaption(grid));
}

bool ExportGridToExcel(const QString& title, const QString& footer, const TQvDBGrid& grid, const QString& fileName)
{
    return office::ExcelGridExport::exportFramed(title, footer, SnapshotOf(grid), fileName, WindowCaption(grid));
}

} // namespace qv
