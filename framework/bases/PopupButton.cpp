#include "framework/bases/PopupButton.h"

#include "platform/ui/Handlers.h"

#include <QMouseEvent>

namespace framework
{

PopupButton::PopupButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PopupButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!onMouseRelease || !rect().contains(event->position().toPoint())) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    // The release is taken here, so the mouse does not also run the click handler.
    setDown(false);
    event->accept();
    const QPoint at = event->globalPosition().toPoint();
    ui::runHandler([&] { onMouseRelease(at); });
}

} // namespace framework
