#pragma once
// The base of the condition dialogs that choose a calendar year (and month) rather than a period:
// the year edit with its spin (1900 to 3000) and, where asked, the month edit with its spin (1 to
// 12), both set to the business date. The year and month reach the statement as a bound range on
// Dates (the first to the last day of the year or month, whole days), so the date index serves
// the test while the summary still reads as the year and month.
//
// What it keeps true:
// - Only whole numbers within the spins' ranges are accepted: anything else is refused with a
//   message naming the field, the focus goes back to it and the dialog stays open, so no
//   statement runs on it.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QSpinBox;

namespace queries {

class TFrmCalendarCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    QLineEdit* EditYear;
    QSpinBox* UpDown1;
    QLineEdit* EditMonth = nullptr; // the month dialogs only
    QSpinBox* UpDown2 = nullptr;

    // The year and month as typed, checked; false (after the message) when one is refused.
    bool ReadCalendar(int* year, int* month);
    // The dates of the chosen year or month (the month when the dialog has one).
    db::Condition CalendarRange(int year, int month) const;

protected:
    TFrmCalendarCond(QWidget* parent, bool withMonth);
};

} // namespace queries
