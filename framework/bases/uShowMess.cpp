/*
 * Shows a small frameless wait window with a text and a running bar while the caller's own work
 * holds the thread. The caller makes the form and calls ShowNow before the work starts; nothing
 * here closes it, so that is left to the caller.
 */
#include "framework/bases/uShowMess.h"

#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace framework {

TFrmShowMess::TFrmShowMess(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmShowMess"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(p);
    auto* text = new QLabel(QStringLiteral("正在处理数据，请梢候... ..."), this);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // a running bar
    bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(bar);
    resize(300, 80);
}

void TFrmShowMess::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QString());
}

void TFrmShowMess::ShowNow()
{
    show();
    repaint();
    // Lets pending window events through so the form really appears, but holds back mouse and
    // keyboard input, which could otherwise start another handler in the middle of the caller's
    // work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace framework
