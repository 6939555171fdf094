/*
 * Builds grid columns from a table, appending one per entry in the table's order, and hands back
 * the first one made, or null when the table is empty.
 */
#include "library/grids/TitledColumns.h"

#include "library/grids/QvDBGrid.h"

namespace qv {

TQvColumn* AddTitledColumns(TQvDBGrid* grid, std::initializer_list<TitledColumn> columns)
{
    TQvColumn* first = nullptr;
    for (const TitledColumn& c : columns) {
        TQvColumn* col = grid->Columns()->Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title()->SetCaption(QString::fromUtf8(c.title));
        col->Title()->SetAlignment(Qt::AlignHCenter);
        col->SetWidth(c.width);
        if (!first) first = col;
    }
    return first;
}

} // namespace qv
