#pragma once
// The data grid's Word export: a document with the title, a table of the visible columns (a
// header row of their captions, then a row per record, "是" or "否" for a Boolean) and the
// footer, written as RTF through the library's one RTF writer into the export folder and handed
// to the desktop's word processor.
//
// What it keeps true: every text reaches the document escaped; when nothing on the desktop opens
// the document, the user reads "WORD没有正确安装！" with where it was saved, and the answer is
// false.

#include <QString>

class QIODevice;

namespace qv
{

class TQvDBGrid;

// Writes the document for the grid and opens it. The data set is left after its last record.
// Raises sys::Error when the document cannot be written.
bool ExportToWord(const QString& title, const QString& footer, TQvDBGrid* grid);

// The document alone, onto an open device.
void WriteWordDocument(QIODevice& out, const QString& title, const QString& footer, TQvDBGrid& grid);

} // namespace qv
