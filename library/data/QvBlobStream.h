#pragma once
// A stream over one blob field of a memory table's current record. Opened for reading it holds
// the stored bytes (decompressed by the table's OnDecompressBlobStream when set); opened for
// writing it starts empty and stores what was written into the field when it is destroyed
// (compressed by OnCompressBlobStream when set): an empty stream leaves the field null.

#include <QBuffer>

namespace db {
class Field;
}

namespace qv {

class TQvCustomMemTable;

class TQvBlobStream : public QBuffer {
public:
    // Raises "Field %s is read only" or "Dataset is not in edit mode." for a stream that would
    // write where the table does not allow it.
    TQvBlobStream(TQvCustomMemTable* table, db::Field* field, QIODevice::OpenMode mode);
    ~TQvBlobStream() override;

private:
    TQvCustomMemTable* m_table;
    db::Field* m_field;
    bool m_writing;
};

} // namespace qv
