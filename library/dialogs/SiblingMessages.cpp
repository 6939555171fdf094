/*
 * Delivers a numbered message at once to the widgets that share a control's parent, using one
 * custom event type registered with Qt on first use.
 */
#include "library/dialogs/SiblingMessages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace qv {

SiblingMessage::SiblingMessage(int msg, QWidget* sender, int value)
    : QEvent(eventType()), Msg(msg), Sender(sender), Value(value)
{
}

QEvent::Type SiblingMessage::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void BroadcastToSiblings(QWidget* control, int msg, int value)
{
    if (!control || !control->parentWidget()) return;
    // A receiver may delete a sibling while the message goes round.
    QList<QPointer<QWidget>> siblings;
    for (QObject* o : control->parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(o)) siblings << w;
    // The list was filled before the first send, so a widget deleted by an earlier receiver reads
    // as null here and is skipped.
    for (const QPointer<QWidget>& w : siblings) {
        if (!w) continue;
        SiblingMessage message(msg, control, value);
        QCoreApplication::sendEvent(w, &message);
    }
}

} // namespace qv
