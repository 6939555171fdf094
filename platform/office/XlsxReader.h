#pragma once
// Reads the active worksheet of an .xlsx workbook (a zip of XML parts) into cell texts, with the
// shared strings, the number formats that make a number a date, and the 1904 date system.
// Nothing of the file is trusted: a missing part, broken XML or an absurd size is an error.

#include "platform/office/SheetCells.h"

namespace office {

class XlsxReader {
public:
    // Raises sys::Error with the reason (not the file name; the caller adds it).
    static SheetCells readActiveSheet(const QString& path);
};

} // namespace office
