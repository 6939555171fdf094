#pragma once
// The library's preview window of grid reports: the pages as the printer object makes them
// (a stop button while it does, which ends the making), zoom by buttons and menu, paging by
// buttons and keys, a status line with the state and the page, printing through the library's
// print dialog (ranges and uncollated copies go through page files), and opening and saving page
// files or exporting through an export filter. It cannot close while pages are being made.

#include <QDialog>

class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace qv {

class TQRPrinter;

class TfrmNetScapePreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNetScapePreview(TQRPrinter& printer, QWidget* parent = nullptr);
    ~TfrmNetScapePreview() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* tbLine = nullptr;
    QToolButton* btn100 = nullptr;
    QToolButton* btnOnePage = nullptr;
    QToolButton* btnPageWidth = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnTop = nullptr;
    QToolButton* btnPrevPage = nullptr;
    QToolButton* btnNextPage = nullptr;
    QToolButton* btnLast = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnClose = nullptr;
    QMenu* ProcMenu = nullptr;
    QLabel* StatusText = nullptr;
    QLabel* PageText = nullptr;
    QProgressBar* ProgressBar = nullptr;

    TQRPrinter& Printer() { return *m_printer; }
    int PageNumber() const { return m_page; }
    // Percent; 0 while the page fits the width or the window.
    int Zoom() const { return m_zoom; }
    enum class Fit { None, Width, Page };
    Fit FitMode() const { return m_fit; }

    // Makes the pages when the printer has a report that was not made yet.
    void StartGeneration();
    void PageAvailable(int page);
    void ProgressUpdate(int percent);

    void btnCloseClick();
    void btnPrintClick();
    void btnTopClick();
    void btnPrevPageClick();
    void btnNextPageClick();
    void btnLastClick();
    void btn100Click();
    void btnOnePageClick();
    void btnPageWidthClick();
    // A zoom menu item by its tag: 1 page width, 2 whole page, else the percent.
    void ZoomMenuClick(int tag);
    void ToolButton1Click();
    void btnSaveClick();

    // The page as shown, for tests and screenshots.
    QImage PageImage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(int page);
    void updateStatus();
    void setBusyButtons(bool busy);
    void checkZoomItem(int tag);
    void pressZoomButton(QToolButton* button);
    double pageDpi() const;

    TQRPrinter* m_printer;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QActionGroup* m_zoomItems = nullptr;
    QString m_status;
    bool m_firstPage = true;
    bool m_started = false;
    int m_page = 1;
    int m_zoom = 100;
    Fit m_fit = Fit::None;
};

} // namespace qv
