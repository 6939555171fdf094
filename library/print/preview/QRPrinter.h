#pragma once
// The printer object of a grid report: it makes the report's pages (handing each one on as it
// is finished, with the progress, and stopping when cancelled), keeps them, prints them on the
// platform printer with copies, saves them as a page file or loads one (and then has no report
// any more), and exports them through an export filter. The preview, the print dialog and the
// progress window all work on one of these.

#include "platform/report/ExportFilter.h"
#include "platform/report/ReportEngine.h"

#include <QObject>
#include <QPrinter>
#include <functional>
#include <memory>

namespace qv {

class TQRPrinter : public QObject {
    Q_OBJECT
public:
    enum TQRPrinterStatus { mpReady, mpBusy, mpFinished };
    using Generator = std::function<report::PreparedReport(const report::ReportHooks&)>;

    explicit TQRPrinter(QObject* parent = nullptr);
    ~TQRPrinter() override;

    QString Title;
    int Copies = 1;

    void SetGenerator(Generator generator) { m_generator = std::move(generator); }
    bool HasReport() const { return bool(m_generator); }

    // Makes the pages; the window stays responsive between pages and Cancel stops it.
    void Generate();
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    TQRPrinterStatus Status() const { return m_status; }
    int PageCount() const { return m_pages.pageCount(); }
    int Progress() const { return m_progress; }
    const report::PreparedReport& Pages() const { return m_pages; }

    // The platform printer the pages go to; its name is the chosen printer.
    QPrinter& Printer();
    // Whether the chosen printer can be reached (a file printer always can).
    bool PrinterOK();
    // The pages (made first when not made yet) on the printer: all of them, or from..to,
    // Copies times (each copy on its own when the driver takes one copy only).
    void Print(int fromPage = 0, int toPage = 0);

    // Raises sys::Error when the file cannot be written or read.
    void Save(const QString& fileName) const;
    void Load(const QString& fileName);
    void ExportToFilter(report::ExportFilter& filter) const;

    // Told when the preview window closes.
    void PreviewClosed() { m_previewOpen = false; }
    bool PreviewOpen() const { return m_previewOpen; }
    void SetPreviewOpen() { m_previewOpen = true; }

    // Runs after the report has printed (the progress window sets its flag).
    std::function<void()> AfterPrint;

signals:
    void PageAvailable(int page);
    void ProgressUpdate(int percent);

private:
    void setProgress(int percent);
    Generator m_generator;
    report::PreparedReport m_pages;
    TQRPrinterStatus m_status = mpReady;
    int m_progress = 0;
    bool m_cancelled = false;
    bool m_previewOpen = false;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace qv
