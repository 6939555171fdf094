#pragma once
// Prepared pages to a QPrinter, and the page settings of a template to and from a printer's
// page layout (what the print and page set-up dialogs show and change).

#include "platform/report/PreparedReport.h"

#include <functional>

class QPrinter;

namespace report {

class ReportPrinter {
public:
    // Prints the pages in the printer's page range (all when none is chosen). Raises sys::Error
    // when the printer cannot be started. After each page printed is told how many of how many
    // are done; false from it ends the job there.
    static void print(const PreparedReport& report, QPrinter& printer,
                      const std::function<bool(int done, int total)>& pagePrinted = {});
    static void applyPage(const PageSettings& page, QPrinter& printer);
    static PageSettings pageFromPrinter(const QPrinter& printer);
};

} // namespace report
