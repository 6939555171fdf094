/*
 * Sends prepared pages to a printer and carries page settings between a report and the printer's
 * layout, in millimetres both ways. A print job first imposes the report's own page, then narrows
 * the page range, draws page by page and closes the painter. A PDF file gets one further pass
 * after that.
 */
#include "platform/report/ReportPrinter.h"

#include "platform/report/PageRenderer.h"
#include "platform/sys/Errors.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace report {

void ReportPrinter::applyPage(const PageSettings& page, QPrinter& printer)
{
    // Width and height describe the portrait sheet; turning it is left to the orientation below.
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.left, page.top, page.right, page.bottom), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
}

PageSettings ReportPrinter::pageFromPrinter(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    PageSettings p;
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    p.width = size.width();
    p.height = size.height();
    p.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    p.left = m.left();
    p.top = m.top();
    p.right = m.right();
    p.bottom = m.bottom();
    return p;
}

void ReportPrinter::print(const PreparedReport& report, QPrinter& printer,
                          const std::function<bool(int done, int total)>& pagePrinted)
{
    printer.setFullPage(true);
    applyPage(report.page, printer);
    if (!report.title.isEmpty()) printer.setDocName(report.title);
    int from = 1;
    int to = report.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        // Pages 4 to 9 of a five-page report become 4 to 5; a range starting beyond the end leaves
        // the loop below empty.
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw sys::Error(QStringLiteral("无法启动打印机“%1”。").arg(printer.printerName()));
    for (int n = from; n <= to; ++n) {
        // begin() has already opened the first sheet, so a break is needed just between pages.
        if (n > from) printer.newPage();
        PageRenderer::render(painter, report.pages[n - 1]);
        if (pagePrinted && !pagePrinted(n - from + 1, to - from + 1)) break;
    }
    painter.end();
    // The file is complete once end() has run, so this must stay after it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        PageRenderer::fixPdfText(printer.outputFileName());
}

} // namespace report
