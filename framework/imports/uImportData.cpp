/*
 * Supplies the list import's two steps, filling the mapping from the grid's columns and writing
 * the rows with ImportRowsByKey, plus the function that sets up and runs the wizard.
 */
#include "framework/imports/uImportData.h"

#include "core/uDMData.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"

namespace framework
{

TFrmImportData::TFrmImportData(QWidget* parent) : ImportWizard(parent)
{
    setObjectName(QStringLiteral("FrmImportData"));
}

void TFrmImportData::FillMapping()
{
    db::DataSet* list = TargetGrid ? TargetGrid->DataSet() : nullptr;
    if (!list) return;
    // Follows the data set's field order; a field without a grid column gets no row, as it has no
    // title to show.
    for (int i = 0; i < list->fieldCount(); ++i) {
        const QString name = list->field(i)->fieldName();
        if (NeverMapped(name)) continue;
        if (qv::TQvColumn* c = qv::FindGridColumn(TargetGrid, name)) AddMappingRow(name, c->Title()->Caption());
    }
}

void TFrmImportData::RunImport()
{
    Result = ImportRowsByKey(core::DMData()->ADOConnection1, TargetTable, tblImportData,
                             ReadImportMapping(tblSetFields), ChkCover->isChecked(), FirstRowNumber(),
                             [this](int position, int count) { ShowProgress(position, count); });
    // Reopening makes the list read the imported rows. A failed import throws before this, leaving
    // list and Result untouched.
    if (db::DataSet* list = TargetGrid ? TargetGrid->DataSet() : nullptr) {
        list->close();
        list->open();
    }
}

void RunListImportDialog(qv::TQvDBGrid* grid, const QString& mode, const QString& table, const QString&)
{
    auto* wizard = new TFrmImportData(grid ? grid->window() : nullptr);
    // Set before the run, because the mapping is built from TargetGrid.
    wizard->TargetGrid = grid;
    wizard->ImportMode = mode;
    wizard->TargetTable = table;
    RunImportWizard(wizard);
}

} // namespace framework
