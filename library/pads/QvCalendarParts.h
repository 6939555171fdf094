#pragma once
// The pieces the calendar is made of besides its date: its options and styles, its colour set,
// the month pop-up of its title and the year editor that appears over the title's year.

#include "library/pads/QvDate.h"

#include <QColor>
#include <QFlags>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <functional>

namespace qv {

class TQvCustomCalendar;

enum TCalendarOption {
    coFullDisplay = 1 << 0,
    coShowPopups = 1 << 1,
    coMonthSwitch = 1 << 2,
    coCancelIfOut = 1 << 3,
    coShowWeeks = 1 << 4,
    coShowToday = 1 << 5,
    coShowTodayBtn = 1 << 6,
};
Q_DECLARE_FLAGS(TCalendarOptions, TCalendarOption)

enum class TCalendarBevelStyle { bsNone, bsLowered, bsRaised };
enum class TCalendarBorderStyle { bsNone, bsSingle };
enum class TSelectStyle { ssNone, ssFrame, ssOval };
enum class THilightStyle { hsNone, hsMoving, hsRaising, hsFlushing, hsUnderline, hsColor, hsFrame };

// The weekend columns: a set of Saturday and Sunday.
class TWeekEnds {
public:
    TWeekEnds(bool saturday = true, bool sunday = true) : m_sat(saturday), m_sun(sunday) {}
    bool contains(TWeekDay day) const { return (day == TWeekDay::Sat && m_sat) || (day == TWeekDay::Sun && m_sun); }
    bool operator==(const TWeekEnds&) const = default;

private:
    bool m_sat;
    bool m_sun;
};

// The calendar's colours; every change repaints the calendar that owns them.
class TQvCalendarColors {
public:
    QColor Titles;
    QColor WeekEnd;
    QColor Inactive;
    QColor InactiveWeekEnd;
    QColor Select;

    TQvCalendarColors();
    bool operator==(const TQvCalendarColors&) const = default;
};

// The twelve months (the Chinese long month names, tag = month number), popped up over the
// title's month part; one instance serves every calendar.
class TQvMonthPopup : public QMenu {
    Q_OBJECT
public:
    static TQvMonthPopup& Shared();
    // Target calendar; a choice sets its month.
    QPointer<TQvCustomCalendar> Calendar;
    // X, Y in the calendar's coordinates; returns when the menu closed.
    void Popup(int x, int y);

private:
    TQvMonthPopup();
};

// The year editor: read-only text with an up-down of 0 to 3000; only the navigation keys reach
// it. Enter takes the year; Esc and leaving it for anything but its calendar cancel.
class TQvYearSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit TQvYearSpin(TQvCustomCalendar* calendar);
    void Open(const QRect& yearPart, int year);
    // Sets the year from the up-down and hides; the calendar gets the keyboard back.
    void TakeYear();
    void Abandon();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TQvCustomCalendar* m_calendar;
    bool m_closing = false;
};

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TCalendarOptions)
