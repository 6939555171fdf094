#pragma once
// The dBASE export of a data set: every field and record of the data set, shown by a grid or
// not, as a dBASE table in the Chinese code page (the mapping of field types is the dBASE
// writer's). A file name without an extension gets ".dbf"; a file of that name is replaced.
//
// What it keeps true: the data set's controls are enabled again and nothing is left half
// written when the export fails.

#include <QString>

namespace db
{
class DataSet;
} // namespace db

namespace qv
{

class TQvDataSetToDBF
{
public:
    db::DataSet* DataSet = nullptr;

    // Raises sys::Error when there is no open data set or the table cannot be written. The data
    // set is left after its last record.
    void ExportToFile(const QString& fileName);
};

} // namespace qv
