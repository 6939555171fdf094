#pragma once
// Columns of a data grid given as a table: field, centred title and width, in display order.

#include <initializer_list>

namespace qv {

class TQvColumn;
class TQvDBGrid;

struct TitledColumn {
    const char* field;
    const char* title; // UTF-8
    int width;
};

// Appends the columns; returns the first one added.
TQvColumn* AddTitledColumns(TQvDBGrid* grid, std::initializer_list<TitledColumn> columns);

} // namespace qv
