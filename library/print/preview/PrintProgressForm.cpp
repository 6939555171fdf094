/*
 * Runs a print job behind a small window with a progress bar and a cancel button. Print blocks
 * inside FormActivate but handles events as it goes, and that is how Timer1 can poll the progress
 * and the button can be clicked. The end is noticed through the AfterPrint callback; the timer
 * then runs once more at 500 ms and closes the window.
 */
#include "library/print/preview/PrintProgressForm.h"

#include "library/dialogs/QvMessageBoxes.h"
#include "library/print/preview/QRPrinter.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

TPrintProgressForm::TPrintProgressForm(TQRPrinter& report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(ConvertCaption(QStringLiteral("正在打印...")));
    setFont(ui::songTi(9));
    setFixedSize(180, 89);
    Info = new QLabel(this);
    Info->setAlignment(Qt::AlignCenter);
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setTextVisible(false);
    CancelButton = new QPushButton(ConvertCaption(QStringLiteral("取 消")), this);
    CancelButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(Info);
    layout->addWidget(Gauge);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    ui::onEvent(Timer1, &QTimer::timeout, this, &TPrintProgressForm::Timer1Timer);
    ui::onEvent(CancelButton, &QPushButton::clicked, this, &TPrintProgressForm::CancelButtonClick);
}

void TPrintProgressForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // While the dialog service is scripting, showing the window prints nothing; FormActivate has
    // to be called directly.
    if (!ui::DialogService::scripting()) QTimer::singleShot(0, this, [this] { ui::runHandler([this] { FormActivate(); }); });
}

void TPrintProgressForm::FormActivate()
{
    if (m_started) return;
    m_started = true;
    repaint();
    m_printed = false;
    m_report.AfterPrint = [this] { m_printed = true; };
    Timer1->start(100);
    try {
        m_report.Print();
    } catch (...) {
        Timer1->stop();
        reject();
        throw;
    }
}

void TPrintProgressForm::Timer1Timer()
{
    // The interval doubles as the state: 100 polls, 500 means done and waiting to close, so the
    // two values must stay different.
    if (Timer1->interval() == 500) {
        Timer1->stop();
        accept();
        return;
    }
    // Without a report and without pages there is nothing to wait for, so it counts as printed.
    if (m_printed || (!m_report.HasReport() && m_report.PageCount() == 0)) {
        Timer1->stop();
        Gauge->setValue(100);
        Info->setText(QStringLiteral("100 %"));
        Timer1->start(500);
        return;
    }
    const int p = m_report.Progress();
    // 37 leaves the display as it was; 40 is shown.
    if (p % 5 == 0) {
        Gauge->setValue(p);
        Info->setText(QStringLiteral("%1% ").arg(p));
    }
}

void TPrintProgressForm::CancelButtonClick()
{
    // Print stops when its next progress call sees the cancellation.
    m_report.Cancel();
    Timer1->stop();
    reject();
}

void PrintWithProgress(TQRPrinter* report)
{
    if (!report) return;
    TPrintProgressForm form(*report);
    ui::DialogService::exec(&form);
}

} // namespace qv
