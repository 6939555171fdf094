#pragma once
// A grid's columns from its layout rows, and the grid's columns as they stand for saving the
// layout. One rule for the list, query, picker and bill windows: one column per row in order,
// bound to the row's field, titled with its name (centred) and as wide as it says.

#include "framework/layouts/ModuleMetadata.h"

#include <QStringList>

class QWidget;

namespace qv {
class TQvCustomGrid;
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

// The width of `field`'s column: `least`, or wider where one of `texts` would be cut in it.
void FitColumnToTexts(qv::TQvDBGrid& grid, const QString& field, const QStringList& texts, int least);
// Widens the MDI child `window` until `grid` shows every column side by side, as far as its MDI
// area lets it (moved left where it would cross the area's right edge); never narrows it.
void WidenToShowColumns(QWidget& window, const qv::TQvCustomGrid& grid);

} // namespace framework
