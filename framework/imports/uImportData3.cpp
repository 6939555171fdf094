/*
 * Lets the user map the rows of an imported table to the fields of a bill's line grid, then
 * appends them as lines. RunBillImportDialog gives the wizard its grid and detail table code
 * before starting it. FillMapping offers the fields to map, and RunImport passes the finished
 * mapping to AppendImportedLines. Both reach the bill's lines through TargetGrid and do nothing
 * when it or its data set is null.
 */
#include "framework/imports/uImportData3.h"

#include "core/uDMData.h"
#include "framework/imports/BillLineImport.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/pads/QvEdit.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QHash>

namespace framework
{

TFrmImportData3::TFrmImportData3(QWidget* parent) : ImportWizard(parent)
{
    setObjectName(QStringLiteral("FrmImportData3"));
    EditColCount->setText(QStringLiteral("10"));
    if (qv::TQvColumn* c = qv::FindGridColumn(DBGrid2, QStringLiteral("PreValue"))) c->SetVisible(false);
    ChkCover->setVisible(false);
}

void TFrmImportData3::FillMapping()
{
    db::DataSet* lines = TargetGrid ? TargetGrid->DataSet() : nullptr;
    if (!lines) return;
    // The visible layout columns of the detail table and their titles.
    QHash<QString, QString> titles;
    db::Statement st(core::DMData()->ADOConnection1,
                     QStringLiteral("SELECT ColumnsCode, ColumnsName FROM TableStructure "
                                    "WHERE TableCode = :t AND IsVisible <> 0"));
    st.bind(QStringLiteral(":t"), DetailTableCode);
    while (st.step()) titles.insert(st.value(0).toString().toLower(), st.value(1).toString());
    for (int i = 0; i < lines->fieldCount(); ++i) {
        const QString name = lines->field(i)->fieldName();
        if (NeverMapped(name)) continue;
        // Titles are keyed in lower case, so "Quantity" in the data set meets "quantity" in the
        // layout. A field without a visible layout row gets no mapping row.
        const auto title = titles.constFind(name.toLower());
        if (title != titles.constEnd()) AddMappingRow(name, *title);
    }
}

void TFrmImportData3::RunImport()
{
    db::DataSet* lines = TargetGrid ? TargetGrid->DataSet() : nullptr;
    if (!lines) return;
    try {
        // Appended changes only when the call returns; after an exception it keeps its earlier
        // value.
        Appended = AppendImportedLines(*lines, tblImportData, ReadImportMapping(tblSetFields),
                                       [this](int position, int count) { ShowProgress(position, count); });
    } catch (...) {
        // The lines appended so far stay in the bill; the wizard goes, so that pressing on
        // would not append them a second time.
        close();
        throw;
    }
}

void RunBillImportDialog(qv::TQvDBGrid* grid, const QString& detailTableCode)
{
    auto* wizard = new TFrmImportData3(grid ? grid->window() : nullptr);
    // Both members are set before the wizard starts, because FillMapping reads them.
    wizard->TargetGrid = grid;
    wizard->DetailTableCode = detailTableCode;
    RunImportWizard(wizard);
}

} // namespace framework
