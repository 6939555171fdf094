#pragma once
// The grid printing's preview interface, which opens the library's preview window on a printer
// object, and the two routines that rewrite page files: merging several into one, and cutting a
// page range out of one with copies.

#include <QString>
#include <QStringList>

namespace qv {

class TQRPrinter;

class TQRMDIPreviewInterface {
public:
    // The preview window on the printer, modal: it makes the pages while it shows them and
    // returns once it is closed.
    static void Show(TQRPrinter& printer);
    static void ShowModal(TQRPrinter& printer) { Show(printer); }
};

// Writes the pages of every listed page file, in list order, to TargetFile with their total as
// its page count. -1 for an empty target name, -2 without a list, -3 for an empty list (nothing
// is written then); 0 otherwise. Raises sys::Error when a file cannot be read or written.
int MergeReportFiles(const QString& TargetFile, const QStringList* FileList);

// Writes to TargetFile the pages FromPage..ToPage of SourceFile (every page when FromPage is 0),
// each page Copies times in a row when not collated.
bool ExtractReportPages(const QString& SourceFile, const QString& TargetFile, int FromPage, bool Collate, int Copies,
                        int ToPage);

} // namespace qv
