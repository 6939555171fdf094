#pragma once
// The memory table's text format, byte for byte: GBK lines ending in CR LF, double-quoted
// items with doubled quotes; optional version, field and index definition lines between
// markers, the caption line, then one line per record whose last line lacks its trailing
// comma. The frame around it (position, filters, compression, rollback) is the table's.

#include "library/data/QvCustomMemTable.h"

namespace qv {

class MemTableTextFile {
public:
    static QByteArray write(TQvCustomMemTable& table, TQvMemTableSaveFlags flags);
    // Adds the file's records (after replacing the definitions when the file has them).
    // Definitions not followed by the caption line, and a quoted item without its closing
    // quote, are a damaged file and raise EMemTableError.
    static void read(TQvCustomMemTable& table, const QByteArray& data, TQvCustomMemTable::Snapshot& snapshot);
};

// The items of a comma text: separated by commas or unquoted blanks, double-quote aware.
QStringList splitCommaText(const QString& text);

} // namespace qv
