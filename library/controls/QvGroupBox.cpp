#include "library/controls/QvGroupBox.h"

#include "platform/ui/FieldNavigator.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

TQvGroupBox::TQvGroupBox(QWidget* parent) : QGroupBox(parent) {}

TQvGroupBox::TQvGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TQvGroupBox::keyPressEvent(QKeyEvent* event)
{
    bool forward = true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        break;
    case Qt::Key_Left:
        forward = false;
        break;
    default:
        QGroupBox::keyPressEvent(event);
        return;
    }
    // The focus moves on from the control that has it, as the form's own tab order does.
    QWidget* focus = QApplication::focusWidget();
    ui::focusNeighbour(focus && isAncestorOf(focus) ? focus : this, forward);
}

} // namespace qv
