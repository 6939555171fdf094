/*
 * Sets up, moves, places and closes the pop-up windows of the pads.
 */
#include "library/pads/PadWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace qv {

namespace {

constexpr Qt::WindowFlags padFlags = Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;

} // namespace

void MakePadWindow(QWidget* pad, QWidget* parent)
{
    pad->setParent(parent, padFlags);
    pad->setAttribute(Qt::WA_WindowPropagation);
    pad->setFocusPolicy(Qt::StrongFocus);
    pad->hide();
}

void ReparentPad(QWidget* pad, QWidget* parent)
{
    if (pad->parentWidget() == parent) return;
    // Changing the parent hides a widget, so a visible pad has to be shown again.
    const bool visible = pad->isVisible();
    pad->setParent(parent, padFlags);
    if (visible) pad->show();
}

QPoint KeepOnScreen(const QRect& rect, const QWidget* near)
{
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen) return rect.topLeft();
    const QRect area = screen->geometry();
    QPoint at = rect.topLeft();
    // QRect::bottom is top + height - 1, hence the + 1: on a screen 1080 high, a pad 150 high at
    // 1000 moves to 930.
    if (at.y() + rect.height() > area.bottom() + 1) at.setY(area.bottom() + 1 - rect.height());
    if (at.x() + rect.width() > area.right() + 1) at.setX(area.right() + 1 - rect.width());
    // Left and top are clamped last, so a pad larger than the screen keeps its top-left corner
    // visible.
    at.setX(std::max(at.x(), area.left()));
    at.setY(std::max(at.y(), area.top()));
    return at;
}

void CloseByOutsidePress(QWidget* pad, QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    const QWidget* owner = pad->parentWidget();
    const bool onOwner = owner && owner->rect().contains(owner->mapFromGlobal(global));
    // Set before closing, and cleared again by a press elsewhere.
    pad->setAttribute(Qt::WA_NoMouseReplay, onOwner);
    pad->close();
}

} // namespace qv
