#pragma once
// What a grid shows, taken from a data grid or a footer grid: the visible columns with their
// titles, widths, alignment and formats, every row of the data set in the grid's order, and the
// footer rows as the grid shows them. Printing and the Excel export work from this snapshot.

#include "platform/office/GridSnapshot.h"

namespace qv {

class TQvDBGrid;
class TDBGridEh;
class TQvColumn;

// A column's title as printed and exported: the screen's sort mark left out.
QString PrintedTitle(const TQvColumn& column);

office::GridSnapshot SnapshotOf(const TQvDBGrid& grid);
// With the footer rows.
office::GridSnapshot SnapshotOf(const TDBGridEh& grid);

} // namespace qv
