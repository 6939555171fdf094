#pragma once
// Loads a dBASE table into a data set for the import wizards: the table's field definitions
// replace the data set's, and every record is copied. A file that cannot be read leaves the
// data set closed without field definitions.

#include <QString>

namespace db {
class DataSet;
}

namespace dbase {

// Raises sys::Error with a message naming the file when it cannot be read.
void LoadDbfTable(const QString& fileName, db::DataSet& table);

} // namespace dbase
