#pragma once
// Prepared pages to a QPrinter, and the page settings of a template to and from a printer's
// page layout (what the print and page set-up dialogs show and change).

#include "platform/report/PreparedReport.h"

class QPrinter;

namespace report {

class ReportPrinter {
public:
    // Prints the pages in the printer's page range (all when none is chosen). Raises sys::Error
    // when the printer cannot be started.
    static void print(const PreparedReport& report, QPrinter& printer);
    static void applyPage(const PageSettings& page, QPrinter& printer);
    static PageSettings pageFromPrinter(const QPrinter& printer);
};

} // namespace report
