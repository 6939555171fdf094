/*
 * Holds one printer choice for the whole process and translates it to and from a QPrinter.
 */
#include "platform/report/ProgramPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

PrinterChoice& current()
{
    // Created on first use, so it starts empty.
    static PrinterChoice choice;
    return choice;
}

} // namespace

void SetProgramPrinter(const PrinterChoice& choice)
{
    current() = choice;
}

PrinterChoice ProgramPrinter()
{
    return current();
}

void ApplyProgramPrinter(QPrinter& printer)
{
    const PrinterChoice& c = current();
    // A file name wins over a printer name.
    if (!c.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.outputFile);
        return;
    }
    // An empty or unknown name leaves `printer` as it came, including settings from an earlier
    // call.
    if (c.printerName.isEmpty() || QPrinterInfo::printerInfo(c.printerName).isNull()) return;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(c.printerName);
}

PrinterChoice ChoiceOf(const QPrinter& printer)
{
    PrinterChoice c;
    if (printer.outputFormat() == QPrinter::PdfFormat) c.outputFile = printer.outputFileName();
    else c.printerName = printer.printerName();
    return c;
}

} // namespace report
