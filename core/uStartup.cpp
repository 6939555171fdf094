/*
 * Paints the fixed-size splash window and keeps a pointer to it, so that other code can reach it
 * through FrmStartup without owning it. The constructor sets the pointer and the destructor clears
 * it.
 */
#include "core/uStartup.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace core {

namespace {
TFrmStartup* g_startup = nullptr;
}

TFrmStartup* FrmStartup()
{
    return g_startup;
}

TFrmStartup::TFrmStartup() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    g_startup = this;
    setFixedSize(588, 397);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TFrmStartup::~TFrmStartup()
{
    // Cleared only when it still points here, so destroying an older window does not lose a newer
    // one.
    if (g_startup == this) g_startup = nullptr;
}

void TFrmStartup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // The gradient runs from y 120 to 280, exactly the band filled below (120 + 160).
    QLinearGradient band(0, 120, 0, 280);
    band.setColorAt(0, QColor(30, 60, 120));
    band.setColorAt(1, QColor(10, 20, 50));
    p.fillRect(QRect(0, 120, width(), 160), band);
    p.setPen(Qt::white);
    QFont f = ui::songTi(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 120, width(), 110), Qt::AlignCenter, QStringLiteral("Velmo进销存管理系统"));
    p.setFont(ui::songTi(12));
    p.drawText(QRect(0, 220, width(), 50), Qt::AlignCenter, QStringLiteral("8.1  正在启动..."));
}

} // namespace core
