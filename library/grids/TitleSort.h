#pragma once
// Sorting by a click on a column title, the rule of the list and query windows: the first click
// sorts the fetched rows ascending and marks the title "▲", the next click descending with "▼";
// a click on another column takes the mark off the previous one. Nothing happens on an empty
// data set. It reorders the rows in memory and runs no new query.

#include <QString>

namespace qv {

class TQvDBGrid;
class TQvColumn;

// sortField is the field sorted last; it is kept by the caller (the window or the grid).
void SortByTitleClick(TQvDBGrid& grid, TQvColumn* column, QString& sortField);
// The title without a trailing sort mark.
QString WithoutSortMark(QString title);

} // namespace qv
