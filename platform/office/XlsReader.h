#pragma once
// Reads the first worksheet of an .xls workbook (Excel 97-2003, BIFF) into cell texts through
// freexl, which decodes the workbook's own code page.

#include "platform/office/SheetCells.h"

namespace office {

class XlsReader {
public:
    // Raises sys::Error with the reason (not the file name; the caller adds it).
    static SheetCells readFirstSheet(const QString& path);
};

} // namespace office
