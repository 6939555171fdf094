/*
 * Moves the keyboard focus through a form's controls on Enter and the arrow keys. install puts one
 * shared event filter on each control and on its inner line edits, eventFilter turns a key press
 * into a direction, and focusNeighbour walks the focus chain to the next control that can take the
 * focus. An inner edit carries its outer control in a property, so the walk starts from the whole
 * control.
 */
#include "platform/ui/FieldNavigator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui {

FieldNavigator* FieldNavigator::install(QWidget* owner, const QList<QWidget*>& controls)
{
    auto* nav = new FieldNavigator(owner);
    for (QWidget* w : controls) {
        w->installEventFilter(nav);
        // Spin boxes, date edits and editable combo boxes take their keys in an inner line edit.
        for (QLineEdit* inner : w->findChildren<QLineEdit*>()) {
            inner->setProperty("fieldNavigatorControl", QVariant::fromValue<QObject*>(w));
            inner->installEventFilter(nav);
        }
    }
    return nav;
}

void focusNeighbour(QWidget* from, bool forward)
{
    QWidget* w = from;
    // The bound ends the walk should the chain never lead back to from.
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return;
        if (from->isAncestorOf(w) || w->isAncestorOf(from)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window())
            && w->window() == from->window()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool FieldNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (QObject* control = watched->property("fieldNavigatorControl").value<QObject*>())
        w = qobject_cast<QWidget*>(control);
    // Ctrl and Alt combinations pass through, so shortcuts keep working.
    if (!w || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // An open list needs Enter itself to take the highlighted entry.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible()) return false;
    const bool arrowsBelongToControl = qobject_cast<QComboBox*>(w) != nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNeighbour(w, true);
        // The key is swallowed even when no neighbour was found, so Enter does not go on to a
        // dialog's default button.
        return true;
    case Qt::Key_Down:
        if (arrowsBelongToControl) return false;
        focusNeighbour(w, true);
        return true;
    case Qt::Key_Up:
        if (arrowsBelongToControl) return false;
        focusNeighbour(w, false);
        return true;
    default:
        return false;
    }
}

} // namespace ui
