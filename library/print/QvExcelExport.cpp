/*
 * Turns a database grid into a snapshot with SnapshotOf, passes that to the Excel exporter and
 * returns the exporter's own result unchanged.
 */
#include "library/print/QvExcelExport.h"

#include "library/print/GridSnapshots.h"
#include "platform/office/ExcelGridExport.h"

namespace qv {

bool TQvExcelExport::ExportGrid(const TQvDBGrid& grid)
{
    return office::ExcelGridExport::exportGrid(SnapshotOf(grid));
}

bool TQvExcelExport::ExportGridEh(const QString& title, const QString& footer, const TDBGridEh& grid)
{
    return office::ExcelGridExport::exportGridEh(title, footer, SnapshotOf(grid));
}

} // namespace qv
