#pragma once
// A grid's columns from its layout rows, and the grid's columns as they stand for saving the
// layout. One rule for the list, query, picker and bill windows: one column per row in order,
// bound to the row's field, titled with its name (centred) and as wide as it says.

#include "framework/layouts/ModuleMetadata.h"

namespace qv {
class TQvDBGrid;
}

namespace framework {

// Replaces the grid's columns by the layout's.
void BuildGridColumns(qv::TQvDBGrid& grid, const QList<LayoutColumn>& layout);
// Builds from the layout code with the filter of the grid family.
void BuildGridColumns(qv::TQvDBGrid& grid, db::Connection& connection, const QString& layoutCode,
                      LayoutFilter filter);
// The grid's columns left to right with their current widths.
QList<ShownColumn> ShownColumnsOf(const qv::TQvDBGrid& grid);

} // namespace framework
