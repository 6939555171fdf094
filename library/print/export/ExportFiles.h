#pragma once
// What the exporters of a grid share: the columns the grid shows, a walk over every record of a
// data set with its controls held still, and a file that appears whole or not at all.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace db
{
class DataSet;
} // namespace db

namespace qv
{

class TQvColumn;
class TQvDBGrid;

// The visible columns of the grid, in order.
QList<TQvColumn*> ShownColumns(const TQvDBGrid& grid);
// Runs `record` on every record from the first; the data set is left after its last record and
// its controls hear of it once at the end.
void ForEachRecord(db::DataSet& dataSet, const std::function<void()>& record);
// Writes the file whole (written aside, then put in place); raises sys::Error naming it.
void SaveWhole(const QString& fileName, const QByteArray& bytes);

} // namespace qv
