/*
 * Holds a report's pages and the generator that makes them, and hands the pages to a printer, a
 * page file or an export filter. Generate works on the calling thread and handles events now and
 * then, so a stop button can act in the middle of it; the hooks pass pages and progress out and
 * the cancellation in. The status goes from mpReady through mpBusy to mpFinished, and Print makes
 * the pages first when that has not been done.
 */
#include "library/print/preview/QRPrinter.h"

#include "platform/report/PageFile.h"
#include "platform/report/ReportPrinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>

namespace qv {

TQRPrinter::TQRPrinter(QObject* parent) : QObject(parent) {}

TQRPrinter::~TQRPrinter() = default;

QPrinter& TQRPrinter::Printer()
{
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool TQRPrinter::PrinterOK()
{
    QPrinter& p = Printer();
    // PDF output needs a file name, not an installed printer.
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return !QPrinterInfo::printerInfo(p.printerName()).isNull();
}

void TQRPrinter::setProgress(int percent)
{
    m_progress = percent;
    emit ProgressUpdate(percent);
}

void TQRPrinter::Generate()
{
    if (!m_generator) return;
    m_cancelled = false;
    m_status = mpBusy;
    m_pages = report::PreparedReport();
    setProgress(0);
    report::ReportHooks hooks;
    // The windows stay responsive (a stop button, a progress bar) without paying for an event
    // round on every page of a long report.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    auto keepResponsive = [&sinceEvents] {
        if (sinceEvents.elapsed() < 40) return;
        QCoreApplication::processEvents();
        sinceEvents.restart();
    };
    hooks.pageFinished = [this, &keepResponsive](const report::PreparedPage& page, int number) {
        // Appended before the signal, so that listeners already find the page.
        m_pages.pages.append(page);
        emit PageAvailable(number);
        keepResponsive();
    };
    hooks.progress = [this, &keepResponsive](int percent) {
        if (percent == m_progress) return;
        setProgress(percent);
        keepResponsive();
    };
    hooks.cancelled = [this] { return m_cancelled; };
    try {
        // The pages handed on one by one while they were made are those of the result.
        m_pages = m_generator(hooks);
    } catch (...) {
        // Without this a failed run would stay mpBusy, and the preview refuses to close in that
        // state.
        m_status = mpFinished;
        throw;
    }
    m_status = mpFinished;
    // A cancelled run gets no 100, which the preview would show as finished.
    if (!m_cancelled) setProgress(100);
    // Sent again with the status now mpFinished, so that listeners see the end.
    emit PageAvailable(m_pages.pageCount());
}

void TQRPrinter::Print(int fromPage, int toPage)
{
    if (m_status == mpReady && m_generator) Generate();
    QPrinter& p = Printer();
    if (!Title.isEmpty()) p.setDocName(Title);
    if (fromPage > 0) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(fromPage, qMax(fromPage, toPage));
    } else {
        p.setPrintRange(QPrinter::AllPages);
    }
    const int copies = qMax(1, Copies);
    p.setCopyCount(copies);
    report::PreparedReport job = m_pages;
    // A driver that takes one copy only gets the pages once per copy, in one job.
    if (copies > 1 && !p.supportsMultipleCopies()) {
        p.setCopyCount(1);
        if (fromPage > 0) {
            // Pages 2 to 3 in three copies: mid(1, 2) takes two pages, and the loop below adds
            // them twice, making six. The job is then cut already, so the page range is lifted.
            job.pages = m_pages.pages.mid(fromPage - 1, qMax(fromPage, toPage) - fromPage + 1);
            p.setPrintRange(QPrinter::AllPages);
        }
        const QList<report::PreparedPage> once = job.pages;
        for (int n = 1; n < copies; ++n) job.pages += once;
    }
    report::ReportPrinter::print(job, p, [this](int done, int total) {
        const int percent = done * 100 / qMax(1, total);
        if (percent != m_progress) setProgress(percent);
        QCoreApplication::processEvents();
        return !m_cancelled;
    });
    setProgress(100);
    if (AfterPrint) AfterPrint();
}

void TQRPrinter::Save(const QString& fileName) const
{
    report::PageFile::write(m_pages, fileName);
}

void TQRPrinter::Load(const QString& fileName)
{
    m_pages = report::PageFile::read(fileName);
    // Without a generator a later Generate returns at once and leaves the loaded pages alone.
    m_generator = nullptr;
    m_status = mpFinished;
    m_progress = 0;
}

void TQRPrinter::ExportToFilter(report::ExportFilter& filter) const
{
    report::ExportFilter::exportReport(m_pages, filter);
}

} // namespace qv
