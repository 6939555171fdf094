/*
 * Builds a grid's columns from layout rows, reads them back as field and width pairs for saving,
 * and adjusts widths to their content. One BuildGridColumns overload fetches the rows through
 * LayoutColumns and hands them to the other, which does the building. WidenToShowColumns works on
 * the surrounding MDI window instead of the grid.
 */
#include "framework/layouts/GridLayout.h"

#include "library/grids/QvDBGrid.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace framework {

void BuildGridColumns(qv::TQvDBGrid& grid, const QList<LayoutColumn>& layout)
{
    grid.BeginLayout();
    qv::TQvDBGridColumns* columns = grid.Columns();
    columns->Clear();
    for (const LayoutColumn& c : layout) {
        qv::TQvColumn* column = columns->Add();
        column->SetFieldName(c.code);
        column->Title()->SetCaption(c.title);
        column->Title()->SetAlignment(Qt::AlignHCenter);
        column->SetWidth(c.width);
    }
    grid.EndLayout();
}

void BuildGridColumns(qv::TQvDBGrid& grid, db::Connection& connection, const QString& layoutCode,
                      LayoutFilter filter)
{
    BuildGridColumns(grid, LayoutColumns(connection, layoutCode, filter));
}

QList<ShownColumn> ShownColumnsOf(const qv::TQvDBGrid& grid)
{
    QList<ShownColumn> out;
    qv::TQvDBGridColumns* columns = grid.Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const qv::TQvColumn* c = columns->GetColumn(i);
        out.append({c->FieldName(), c->Width()});
    }
    return out;
}

void FitColumnToTexts(qv::TQvDBGrid& grid, const QString& field, const QStringList& texts, int least)
{
    qv::TQvDBGridColumns* columns = grid.Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        qv::TQvColumn* column = columns->GetColumn(i);
        if (column->FieldName().compare(field, Qt::CaseInsensitive) != 0) continue;
        // Starting from least means that a column wider than needed shrinks too. With least 50, a
        // text 60 pixels wide gives 65, and an empty list gives 50.
        int width = least;
        // A cell keeps 2 pixels free on either side of its text.
        for (const QString& text : texts) width = std::max(width, grid.fontMetrics().horizontalAdvance(text) + 5);
        if (column->Width() != width) column->SetWidth(width);
        return;
    }
}

void WidenToShowColumns(QWidget& window, const qv::TQvCustomGrid& grid)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!sub) return;
    // Applies any pending layout first, as the grid's width is measured below.
    if (QLayout* layout = window.layout()) layout->activate();
    int columns = 0;
    for (int i = 0; i < grid.ColCount(); ++i) columns += grid.ColWidths(i) + grid.GridLineWidth();
    // Room for the vertical scroll bar is counted even while it is hidden.
    const int needed = columns + 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    if (needed <= grid.width()) return;
    // The window grows by what the grid lacks: a window of 600 with a grid of 560 that needs 700
    // becomes 740. In an area 720 wide it is cut to 720 and x becomes 0.
    int width = sub->width() + needed - grid.width();
    int x = sub->x();
    if (QMdiArea* area = sub->mdiArea()) {
        const int room = area->viewport()->width();
        width = std::min(width, room);
        x = std::max(0, std::min(x, room - width));
    }
    if (width > sub->width()) sub->setGeometry(x, sub->y(), width, sub->height());
}

} // namespace framework
