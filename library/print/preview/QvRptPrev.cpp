#include "library/print/preview/QvRptPrev.h"

#include "library/print/preview/FrmNetScapePreview.h"
#include "platform/report/PageFile.h"
#include "platform/ui/DialogService.h"

namespace qv {

void TQRMDIPreviewInterface::Show(TQRPrinter& printer)
{
    TfrmNetScapePreview preview(printer);
    ui::DialogService::exec(&preview);
}

int MergeReportFiles(const QString& TargetFile, const QStringList* FileList)
{
    if (TargetFile.isEmpty()) return -1;
    if (!FileList) return -2;
    if (FileList->isEmpty()) return -3;
    report::PreparedReport merged;
    for (const QString& file : *FileList) {
        const report::PreparedReport part = report::PageFile::read(file);
        if (merged.pages.isEmpty()) {
            merged.title = part.title;
            merged.page = part.page;
            merged.fontFamily = part.fontFamily;
            merged.fontSize = part.fontSize;
        }
        merged.pages += part.pages;
    }
    report::PageFile::write(merged, TargetFile);
    return 0;
}

bool ExtractReportPages(const QString& SourceFile, const QString& TargetFile, int FromPage, bool Collate, int Copies,
                        int ToPage)
{
    const report::PreparedReport source = report::PageFile::read(SourceFile);
    report::PreparedReport out = source;
    out.pages.clear();
    const int each = Collate ? 1 : qMax(1, Copies);
    for (int i = 1; i <= source.pageCount(); ++i) {
        if (FromPage != 0 && (i < FromPage || i > ToPage)) continue;
        for (int c = 0; c < each; ++c) out.pages.append(source.pages[i - 1]);
    }
    report::PageFile::write(out, TargetFile);
    return true;
}

} // namespace qv
