#pragma once
// A prepared report as an Excel sheet: the text items of all pages laid into rows and columns by
// their positions (items that start at the same height share a row, items that start at the same
// left edge share a column), numbers and dates as typed cells with the items' masks, bold and
// alignment kept. Pages follow one another down the sheet.

#include "platform/report/PreparedReport.h"

namespace report {

class ReportExcelExport {
public:
    // Raises sys::Error when the workbook cannot be written.
    static void write(const PreparedReport& report, const QString& path);
};

} // namespace report
