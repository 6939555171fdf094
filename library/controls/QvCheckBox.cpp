/*
 * Adds keyboard movement between controls to Qt's check box: movement keys are handled first, then
 * the toggle keys, and the rest goes to Qt.
 */
#include "library/controls/QvCheckBox.h"

#include "platform/ui/FieldNavigator.h"

#include <QKeyEvent>

namespace qv {

bool isToggleKey(const QKeyEvent* event)
{
    // The keypad modifier tells the keypad's plus from the one on the main keyboard, which does
    // not toggle.
    return event->key() == Qt::Key_Control
        || (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier));
}

TQvCheckBox::TQvCheckBox(QWidget* parent) : QCheckBox(parent) {}

TQvCheckBox::TQvCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

void TQvCheckBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning with the event still accepted keeps Enter from travelling on to the parent,
        // where a dialog would press its default button.
        ui::focusNeighbour(this, true);
        return;
    case Qt::Key_Up:
        ui::focusNeighbour(this, false);
        return;
    default:
        break;
    }
    if (isToggleKey(event) && isEnabled()) {
        // click() also tells whoever listens for a toggle made by the user.
        click();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

} // namespace qv
