#pragma once
// A fixed application palette (the classic desktop colours) and font for the time of a test, so
// that pictures checked by pixels do not depend on the machine's theme or fonts; colours written
// out for messages; and a mouse pointer that starts from nowhere, since it stays wherever an
// earlier test left it.

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <string>

namespace test {

class FixedLook {
public:
    FixedLook() : m_palette(QApplication::palette()), m_font(QApplication::font())
    {
        QPalette p;
        p.setColor(QPalette::Window, QColor(240, 240, 240));
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Button, QColor(240, 240, 240));
        p.setColor(QPalette::ButtonText, Qt::black);
        p.setColor(QPalette::Highlight, QColor(0, 120, 215));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Light, Qt::white);
        p.setColor(QPalette::Midlight, QColor(227, 227, 227));
        p.setColor(QPalette::Dark, QColor(160, 160, 160));
        p.setColor(QPalette::Mid, QColor(160, 160, 160));
        p.setColor(QPalette::Shadow, QColor(105, 105, 105));
        p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(QPalette::ToolTipText, Qt::black);
        QApplication::setPalette(p);
        QFont f(QStringLiteral("Noto Sans CJK SC"));
        f.setPixelSize(12);
        QApplication::setFont(f);
    }
    ~FixedLook()
    {
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }
    FixedLook(const FixedLook&) = delete;
    FixedLook& operator=(const FixedLook&) = delete;

private:
    QPalette m_palette;
    QFont m_font;
};

// "red,green,blue" of a colour, for messages a reader can compare.
inline std::string rgb(const QColor& c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// The pointer to the screen's far corner, off the small windows of the tests: what it was over
// is left. A double click leaves QTest counting its button as held, which would turn later moves
// into drags; no button is held here.
inline void moveMouseAway()
{
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.right(), screen.bottom());
    QApplication::processEvents();
}

// The pointer brought from the far corner onto widget at pos, as the offscreen platform moves
// it: what it leaves is left and what lies there is entered.
inline void hover(QWidget* widget, const QPoint& pos)
{
    // A button some earlier test left pressed is let go first, outside the window, so the move
    // is no drag.
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held & button) QTest::mouseRelease(widget->window()->windowHandle(), button, {}, QPoint(-1, -1));
    moveMouseAway();
    QTest::mouseMove(widget, pos);
    QApplication::processEvents();
}

} // namespace test
