#pragma once
// The list import: every row of a source table written into a base-data table (goods, partners,
// staff) by its code. A row whose code exists is skipped, or rewritten when overwriting is asked
// for; any other row is added.
//
// What it keeps true:
// - The whole import is one transaction: a failing row (a value that does not fit its column, a
//   database error) rolls everything back and the error names the source row and column, so the
//   table is either fully imported or exactly as it was.
// - Values from the file are data: codes are looked up as bound values, columns are the table's
//   own (checked against the schema) and every value is bound.

#include "framework/imports/ImportMapping.h"

#include <functional>

namespace db {
class Connection;
class DataSet;
}

namespace framework
{

struct ListImportResult {
    int added = 0;
    int updated = 0;
    int skipped = 0;
};

// Imports the source's rows in their order. Without a mapping row for Id that names a source
// column nothing is imported. A source row without a code is skipped (the blank rows read past
// the end of a sheet). firstRowNumber is the number the user sees for the first source row (the
// sheet row below the header, or 1), used in error messages; progress gets (row, row count).
ListImportResult ImportRowsByKey(db::Connection& connection, const QString& table, db::DataSet& source,
                                 const QList<ImportField>& mapping, bool overwrite, int firstRowNumber,
                                 const std::function<void(int, int)>& progress = {});

// A source value of a date column: a whole day number (day 0 is 1899-12-30, as spreadsheets count)
// or a date already written as "yyyy-mm-dd", as "yyyy-mm-dd"; empty when it is neither.
QString DayNumberToDateText(const QString& value);

} // namespace framework
