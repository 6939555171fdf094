/*
 * A small frameless window that paints itself at once, for work that keeps the calling thread busy
 * and does not return to the event loop. The caller uses ShowNow first and then SetProgress with
 * values from 0 to 100.
 */
#include "periods/uShowProcMess.h"

#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace periods {

TFrmShowProcMess::TFrmShowProcMess(QWidget* parent)
    : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmShowProcMess"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(p);
    Lb = new QLabel(QStringLiteral("正在备份数据，请梢候... ..."), this);
    QFont f = ui::songTi(10);
    f.setPixelSize(13);
    f.setBold(true);
    Lb->setFont(f);
    PB = new QProgressBar(this);
    PB->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lb);
    layout->addWidget(PB);
    resize(320, 90);
}

void TFrmShowProcMess::ShowNow()
{
    show();
    repaint();
    // Lets pending window events through so that the window appears, but holds back keys and
    // clicks, which could otherwise start another action in the middle of the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmShowProcMess::SetProgress(int position)
{
    PB->setValue(position);
    // setValue may leave the painting to the event loop; repaint draws the bar immediately.
    PB->repaint();
}

} // namespace periods
