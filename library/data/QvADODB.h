#pragma once
// The routines that move data between the library database and memory tables: the work-table
// copy of the import wizards and the single-row query of the layout tables. Both go through the
// library data module and do nothing without one.
//
// What it keeps true: names taken from a data set (sheet headers) reach a statement only as
// names bracketed by the module's dialect, values only as bound parameters; the work table is
// dropped, created and filled in one transaction, so a failure leaves the old table.

#include "platform/db/SqlValue.h"

#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

namespace qv {

// Re-creates table tableName in the library's business database with a column for every field of
// the data set that has a server type (text: varchar of its size, numbers: money, Booleans: bit,
// dates: datetime, memos: text, pictures: image) and copies every record. Always false; database
// errors reach the caller.
bool CopyTableToSqlServer(db::DataSet& table, const QString& tableName);

// Runs a statement of the module's server on its system or business database and returns the
// number of fields of the first row (0 without a row, values then untouched): one field's value,
// or a list of the row's values in field order. An error while reading the row is shown with the
// statement and gives 0; an error of the statement itself reaches the caller.
int RunLibraryQuery(const QString& sql, const db::Params& params, QVariant& values,
                    bool useSystemDatabase);

} // namespace qv
