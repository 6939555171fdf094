/*
 * Copies what a grid shows into an office::GridSnapshot. Both overloads gather the visible columns
 * first, then let fromDataSet fill the snapshot if the data set is active, and add the grid's font
 * last. The TDBGridEh overload also appends the footer rows.
 */
#include "library/print/export/GridSnapshots.h"

#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"

namespace qv {

namespace {

// Columns without a field name are left out along with the hidden ones. When shown is given, it
// receives the grid columns in step with the result.
QList<office::GridColumn> visibleColumns(const TQvDBGrid& grid, QList<TQvColumn*>* shown)
{
    QList<office::GridColumn> out;
    TQvDBGridColumns* columns = grid.Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        TQvColumn* c = columns->GetColumn(i);
        if (!c->Visible() || c->FieldName().isEmpty()) continue;
        office::GridColumn col;
        col.fieldName = c->FieldName();
        col.title = PrintedTitle(*c);
        col.width = c->Width();
        col.alignment = c->Alignment();
        col.titleAlignment = c->Title()->Alignment();
        // The column's own display format wins; the field's is used when that is empty.
        if (auto* eh = dynamic_cast<TColumnEh*>(c)) col.displayFormat = eh->DisplayFormat();
        if (col.displayFormat.isEmpty())
            if (db::Field* f = c->Field()) col.displayFormat = f->displayFormat();
        out.append(col);
        if (shown) shown->append(c);
    }
    return out;
}

} // namespace

QString PrintedTitle(const TQvColumn& column)
{
    // Drops a single trailing mark, one UTF-16 unit: "Name▲" gives "Name".
    QString title = column.Title()->Caption();
    // The sort marks belong to the screen, not to the printed or exported title.
    if (title.endsWith(u"▲") || title.endsWith(u"▼")) title.chop(1);
    return title;
}

office::GridSnapshot SnapshotOf(const TQvDBGrid& grid)
{
    const db::DataSet* ds = grid.DataSet();
    QList<office::GridColumn> columns = visibleColumns(grid, nullptr);
    office::GridSnapshot snap;
    // An inactive data set still yields the columns, but no records.
    if (ds && ds->isActive()) snap = office::GridSnapshot::fromDataSet(*ds, columns);
    else snap.columns = columns;
    snap.font = grid.font();
    return snap;
}

office::GridSnapshot SnapshotOf(const TDBGridEh& grid)
{
    QList<TQvColumn*> shown;
    const db::DataSet* ds = grid.DataSet();
    QList<office::GridColumn> columns = visibleColumns(grid, &shown);
    office::GridSnapshot snap;
    if (ds && ds->isActive()) snap = office::GridSnapshot::fromDataSet(*ds, columns);
    else snap.columns = columns;
    snap.font = grid.font();
    for (int row = 0; row < grid.FooterRowCount(); ++row) {
        QVariantList values;
        for (TQvColumn* c : shown) {
            auto* eh = dynamic_cast<TColumnEh*>(c);
            // A column of another type adds an empty value, so later footer values stay under
            // their columns.
            values << (eh ? QVariant(grid.GetFooterValue(row, eh)) : QVariant());
        }
        snap.footerRows.append(values);
    }
    return snap;
}

} // namespace qv
