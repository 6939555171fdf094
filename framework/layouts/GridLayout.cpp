#include "framework/layouts/GridLayout.h"

#include "library/grids/QvDBGrid.h"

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

} // namespace framework
