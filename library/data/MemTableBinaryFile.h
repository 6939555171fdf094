#pragma once
// The memory table's binary format, byte for byte: "TPF0", the version 200, a list of field
// definitions, a list of index definitions and a list of values, every field of every record
// in turn, with the component stream's typed values. There is no null marker: a null field
// is written as 0, false or an empty string.

#include "library/data/QvCustomMemTable.h"

namespace qv {

class MemTableBinaryFile {
public:
    static QByteArray write(TQvCustomMemTable& table, TQvMemTableSaveFlags flags);
    static void read(TQvCustomMemTable& table, const QByteArray& data, TQvCustomMemTable::Snapshot& snapshot);
};

// The platform's date-time number: days since 1899-12-30 with the time as the fraction.
double toDateTimeNumber(const QDateTime& value);
QDateTime fromDateTimeNumber(double value);

} // namespace qv
