#pragma once
// The drop-down calendar of a date edit: a pop-up without border or taskbar button that sizes
// its cells to its font, takes the keyboard while shown, and reports the chosen date through
// its accept event or the abandoned choice through its cancel event (a press anywhere else
// cancels too). Either way it hides and hands the keyboard back to its caller.

#include "library/pads/QvCalendar.h"

#include <QPointer>

namespace qv {

class TQvDatePad : public TQvCustomCalendar {
    Q_OBJECT
public:
    explicit TQvDatePad(QWidget* parent = nullptr);

    // The edit the pad serves.
    QPointer<QWidget> Caller;

    // X, Y in Caller's coordinates (the parent's without a caller): the pad's top left corner
    // at that point + (1, 1), moved to stay on the screen; shown and focused.
    void PopupAt(int x, int y);
    void Accept() override;
    void Cancel() override;
    bool PressTakesYear() const override { return true; }

protected:
    void AdjustCalendarSize(int& height, int& width) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void close(bool accept);
    bool m_closing = false;
    bool m_sizing = false;
};

} // namespace qv
