/*
 * Builds the about box, paints its title band and shows it modally. RunAboutDialog keeps the box
 * on the stack for the length of the call, and both the mouse and Esc end it with Accepted. The
 * two labels are child widgets, so they appear on top of what paintEvent draws.
 */
#include "core/about.h"

#include "core/uFunction.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace core {

Taboutform::Taboutform(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("aboutform"));
    setWindowTitle(QStringLiteral("关于本软件"));
    setFixedSize(420, 260);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    LbDate = new QLabel(QStringLiteral("更新日期:2014-07-30"), this);
    LbName = new QLabel(Session().AcctSettings.CorpName, this);
    for (QLabel* l : {LbDate, LbName}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(210, 144, 50));
        l->setPalette(lp);
        l->setFont(ui::songTi(9));
    }
    auto* layout = new QVBoxLayout(this);
    // The stretch takes up the free height and pushes both labels to the bottom, below the band
    // that ends at 130 of 260 pixels.
    layout->addStretch();
    layout->addWidget(LbName, 0, Qt::AlignRight);
    layout->addWidget(LbDate, 0, Qt::AlignRight);
}

void Taboutform::paintEvent(QPaintEvent*)
{
    // The picture of the box: the program's name over a light band.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 40, width(), 90), ui::colors::Panel);
    painter.setPen(QColor(40, 70, 140));
    QFont f = ui::songTi(20);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(QRect(0, 40, width(), 90), Qt::AlignCenter, ui::applicationTitle());
}

void Taboutform::mousePressEvent(QMouseEvent*)
{
    accept();
}

void Taboutform::keyPressEvent(QKeyEvent* event)
{
    // Other keys stop here and do not reach QDialog.
    if (event->key() == Qt::Key_Escape) accept();
}

void RunAboutDialog()
{
    Taboutform about;
    ui::DialogService::exec(&about);
}

} // namespace core
