#pragma once
// "正在打印...": prints a report without preview and shows how far the printing is, polling the
// printer object every 100 ms; Cancel stops the printer. Half a second after the report has
// printed the window closes itself.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qv {

class TQRPrinter;

class TPrintProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintProgressForm(TQRPrinter& report, QWidget* parent = nullptr);

    QLabel* Info = nullptr;
    QProgressBar* Gauge = nullptr;
    QPushButton* CancelButton = nullptr;
    QTimer* Timer1 = nullptr;

    // Prints the report (once, when the window is first shown).
    void FormActivate();
    void Timer1Timer();
    void CancelButtonClick();
    bool Printed() const { return m_printed; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TQRPrinter& m_report;
    bool m_printed = false;
    bool m_started = false;
};

// Prints the report through the progress window shown modally; nothing without a report.
void PrintWithProgress(TQRPrinter* report);

} // namespace qv
