#pragma once
// While a closing, an undo or a clearing runs: the hourglass on the window and the progress bar
// shown; both are put back when the run ends, also by an error.

#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace periods
{

class RunFeedback
{
public:
    RunFeedback(QWidget* window, QProgressBar* bar) : m_window(window), m_bar(bar)
    {
        m_window->setCursor(Qt::WaitCursor);
        m_bar->setValue(0);
        m_bar->show();
    }
    ~RunFeedback()
    {
        if (m_window) m_window->unsetCursor();
        if (m_bar) m_bar->hide();
    }
    RunFeedback(const RunFeedback&) = delete;
    RunFeedback& operator=(const RunFeedback&) = delete;

    void operator()(int percent) const
    {
        if (m_bar) m_bar->setValue(percent);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_bar;
};

} // namespace periods
