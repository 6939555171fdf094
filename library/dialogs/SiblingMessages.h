#pragma once
// A library control tells the controls beside it what happened to it (the date pad's calendar:
// enabled or disabled, the mouse came in or went out) by an event sent to every control of its
// parent, itself included. The message numbers are the library's own.

#include <QEvent>

class QWidget;

namespace qv {

// Enabled (value 1) or disabled (value 0).
constexpr int QvMsgEnabledChanged = 1126;
constexpr int QvMsgMouseEntered = 1127;
constexpr int QvMsgMouseLeft = 1128;

class SiblingMessage : public QEvent {
public:
    SiblingMessage(int msg, QWidget* sender, int value);
    static QEvent::Type eventType();

    const int Msg;
    QWidget* const Sender;
    const int Value;
};

// Sends msg with the control and value to every control whose parent is control's parent, at
// once and in the parent's child order; controls deeper down get nothing.
void BroadcastToSiblings(QWidget* control, int msg, int value);

} // namespace qv
