/*
 * Sorts a grid's data set when a column title is clicked, with the direction kept in the title
 * itself. sortField only tells whether the column changed; the mark on the clicked caption then
 * picks the order, so repeated clicks turn "Name" into "Name▲", "Name▼" and "Name▲" again. A
 * missing column or data set, or one that is inactive or empty, leaves order, titles and sortField
 * as they were.
 */
#include "library/grids/TitleSort.h"

#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"

namespace qv {

namespace {
const QString Ascending = QStringLiteral("▲");
const QString Descending = QStringLiteral("▼");
} // namespace

QString WithoutSortMark(QString title)
{
    title = title.trimmed();
    while (title.endsWith(Ascending) || title.endsWith(Descending)) title.chop(1);
    return title;
}

void SortByTitleClick(TQvDBGrid& grid, TQvColumn* column, QString& sortField)
{
    db::DataSet* ds = grid.DataSet();
    if (!column || !ds || !ds->isActive() || ds->isEmpty()) return;
    const QString field = column->FieldName();
    if (field.compare(sortField, Qt::CaseInsensitive) != 0) {
        for (int i = 0; i < grid.Columns()->Count(); ++i) {
            TQvColumn* c = grid.Columns()->GetColumn(i);
            if (!sortField.isEmpty() && c->FieldName().compare(sortField, Qt::CaseInsensitive) == 0) {
                const QString title = c->Title()->GetCaption();
                const QString bare = WithoutSortMark(title);
                // Unmarked captions are left alone, so SetCaption runs only where a mark was
                // removed.
                if (bare != title.trimmed()) c->Title()->SetCaption(bare);
            }
        }
        sortField = field;
    }
    const QString title = column->Title()->GetCaption().trimmed();
    if (!title.endsWith(Ascending)) {
        ds->setSort(field + QStringLiteral(" ASC"));
        column->Title()->SetCaption(WithoutSortMark(title) + Ascending);
    } else {
        ds->setSort(field + QStringLiteral(" DESC"));
        column->Title()->SetCaption(WithoutSortMark(title) + Descending);
    }
}

} // namespace qv
