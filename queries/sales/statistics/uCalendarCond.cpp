/*
 * Turns a typed year, and a month where the dialog has one, into a date range. ReadCalendar must
 * succeed first; its values then go to CalendarRange, where month 0 stands for the whole year.
 */
#include "queries/sales/statistics/uCalendarCond.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "queries/common/SpinnedEdit.h"

namespace queries {

TFrmCalendarCond::TFrmCalendarCond(QWidget* parent, bool withMonth) : TFrmBaseCond(parent)
{
    const QDate today = core::Session().BusinessDate;
    AddRow(QStringLiteral("年  份:"), SpinnedEdit(Panel1, &EditYear, &UpDown1, 1900, 3000, today.year(), 4));
    if (withMonth)
        AddRow(QStringLiteral("月  份:"), SpinnedEdit(Panel1, &EditMonth, &UpDown2, 1, 12, today.month(), 2));
}

bool TFrmCalendarCond::ReadCalendar(int* year, int* month)
{
    *month = 0;
    if (!WholeNumber(EditYear, UpDown1, QStringLiteral("年份"), year)) return false;
    // Without a month edit the month stays 0 and only the year is checked.
    return !EditMonth || WholeNumber(EditMonth, UpDown2, QStringLiteral("月份"), month);
}

db::Condition TFrmCalendarCond::CalendarRange(int year, int month) const
{
    const QDate first = month > 0 ? QDate(year, month, 1) : QDate(year, 1, 1);
    // Stepping back from the next month's first day gives the right length: February 2024 ends on
    // 1 March less one day, the 29th.
    const QDate last = month > 0 ? first.addMonths(1).addDays(-1) : QDate(year, 12, 31);
    return PeriodCondition(first, last);
}

} // namespace queries
