#pragma once
// The bill-line import: every source row becomes a new line of a bill's line data set, and each
// value goes through the line field's own text handler, so that a goods code filled in this way
// finds the goods exactly as a typed one does. Nothing is written to the database; the lines stay
// in the bill until it is saved or cancelled.
//
// What it keeps true: a row that fails (a value its field refuses, the goods picker abandoned)
// leaves no half-filled line behind; the lines of the rows before it stay.

#include "framework/imports/ImportMapping.h"

#include <functional>

namespace db {
class DataSet;
}

namespace framework
{

// Appends one line per source row that is not entirely blank and returns the lines appended.
// Raises the field's error, or aborts silently when a goods code found no goods and its picker
// was abandoned.
int AppendImportedLines(db::DataSet& lines, db::DataSet& source, const QList<ImportField>& mapping,
                        const std::function<void(int, int)>& progress = {});

} // namespace framework
