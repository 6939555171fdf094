#pragma once
// The preview window of a prepared report: pages drawn at the chosen zoom, paging, printing,
// page set-up, saving as PDF and exporting to an Excel sheet. It shows the report's current
// prepared pages; a page set-up prepares the report again and shows the new pages.

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class Report;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Report& report, QWidget* parent = nullptr);

    int currentPage() const { return m_page; } // from 0
    int pageCount() const;
    // Zoom factor (1 = 100%); 0 for "整页", -1 for "页宽".
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    void FirstPageClick();
    void PriorPageClick();
    void NextPageClick();
    void LastPageClick();
    void PrintClick();
    void PageSetupClick();
    void SavePdfClick();
    void ExportExcelClick();
    void CloseClick();

    // The page as shown, for tests and screenshots.
    QImage pageImage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showPage(int page);
    double effectiveDpi() const;
    void zoomChosen(int index);

    Report& m_report;
    int m_page = 0;
    double m_zoom = -1;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_prior = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};

} // namespace report
