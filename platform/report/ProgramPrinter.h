#pragma once
// The program's printer: where the reports print unless the clerk picks another printer in a
// report's own print dialog. "打印设置" chooses it for the session (the caller also keeps it in
// the installation's settings and hands it back at the next start); every print, preview and
// page set-up starts from it. Nothing else changes it.
//
// What it keeps true:
// - A printer the choice names that this machine does not have is not forced on a report: the
//   report keeps the system's default printer rather than silently printing into a nameless file.
// - A printer that prints into a file names that file.

#include <QString>

class QPrinter;

namespace report {

struct PrinterChoice {
    QString printerName; // a printer of the system; empty: the system's default
    QString outputFile;  // printing into a PDF file instead of a printer
    bool isEmpty() const { return printerName.isEmpty() && outputFile.isEmpty(); }
};

void SetProgramPrinter(const PrinterChoice& choice);
PrinterChoice ProgramPrinter();
// The printer a report starts from: the program's printer on `printer`.
void ApplyProgramPrinter(QPrinter& printer);
// What a printer set-up dialog left on its printer.
PrinterChoice ChoiceOf(const QPrinter& printer);

} // namespace report
