/*
 * Holds a calendar date as year, month and day parts, moves it by days, weeks, months and years,
 * and lays out a month page of 42 cells around it. Later changes go through SetDate, which calls
 * Changed when the parts differ. TQvCalendarDate hooks in there: it decides whether the page must
 * be rebuilt, finds the date's cell and then lets the base call OnChange, so a listener sees a
 * finished page. Cells count from 1; a current cell of -1 means the date is not on the page.
 */
#include "library/pads/QvDate.h"

#include <cmath>

namespace qv {

namespace {

// The platform's date 0; a date on or before it is no date.
const QDate DayZero(1899, 12, 30);

// The step must be 1 or -1: a carry sets the month to 1 or 12, so the rest of a larger step would
// be lost.
void stepMonth(TDateParts& d, int by)
{
    d.Month += by;
    if (d.Month < 1) {
        d.Month = 12;
        --d.Year;
    } else if (d.Month > 12) {
        d.Month = 1;
        ++d.Year;
    }
}

} // namespace

// Gives 0 for a month outside 1 to 12, which SetParts relies on; February 1900 has 28 days,
// February 2000 has 29.
int MonthLength(int year, int month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

TDateParts ShiftDate(int days, int months, int years, bool roll, TDateParts date)
{
    // Months counted from 0 so that whole years carry either way.
    int m = date.Month - 1 + months;
    // January less 1 month: m is -1, the year falls by (11 + 1) / 12 = 1 and the month becomes 12.
    // Less 12 months: m is -12, 23 / 12 again gives one year and the month stays January.
    date.Year += years + (m >= 0 ? m / 12 : -((11 - m) / 12));
    date.Month = ((m % 12) + 12) % 12 + 1;
    date.Day += days;
    while (date.Day <= 0) {
        stepMonth(date, -1);
        date.Day += MonthLength(date.Year, date.Month);
    }
    // Rolling turns 30 January plus 7, day 37, into 6 February; without it 31 January plus one
    // month is cut to the last day of February.
    if (roll) {
        while (date.Day > MonthLength(date.Year, date.Month)) {
            date.Day -= MonthLength(date.Year, date.Month);
            stepMonth(date, 1);
        }
    } else {
        date.Day = std::min(date.Day, MonthLength(date.Year, date.Month));
    }
    return date;
}

// The first D, M or Y decides: "yyyy-MM-dd" gives 2, "M/d/yyyy" gives 1, a format with none of
// them 0.
int DateOrderOf(const QString& format)
{
    for (QChar c : format) {
        switch (c.toUpper().unicode()) {
        case 'D': return 0;
        case 'M': return 1;
        case 'Y': return 2;
        default: break;
        }
    }
    return 0;
}

std::function<QDate()> TqvDate::Today = [] { return QDate::currentDate(); };

TqvDate::TqvDate() : DateOrder(DateOrderOf(ShortDateFormat))
{
    const QDate today = Today();
    m_parts = {today.year(), today.month(), today.day()};
}

QDate TqvDate::GetDate() const
{
    const TDateParts& p = m_parts;
    if (p.Year == 0 || p.Month < 1 || p.Month > 12 || p.Day < 1 || p.Day > 31) return QDate();
    return QDate(p.Year, p.Month, p.Day);
}

void TqvDate::SetDate(const QDate& date)
{
    TDateParts parts;
    if (date.isValid() && date > DayZero) parts = {date.year(), date.month(), date.day()};
    if (parts == m_parts) return;
    m_parts = parts;
    Changed();
}

// Carries a month of 0 or 13 into the neighbouring year and cuts the day, so 31 moved to April
// becomes 30. Another month out of range has length 0, makes an invalid QDate and so clears the
// date.
void TqvDate::SetParts(int year, int month, int day)
{
    if (month == 0) {
        month = 12;
        --year;
    } else if (month == 13) {
        month = 1;
        ++year;
    }
    const int length = MonthLength(year, month);
    if (length > 0 && day > length) day = length;
    SetDate(QDate(year, month, day));
}

void TqvDate::SetYear(int year)
{
    if (year != m_parts.Year) SetParts(year, m_parts.Month, m_parts.Day);
}

void TqvDate::SetMonth(int month)
{
    if (month != m_parts.Month) SetParts(m_parts.Year, month, m_parts.Day);
}

void TqvDate::shift(int days, int months, int years, bool roll)
{
    const TDateParts p = ShiftDate(days, months, years, roll, m_parts);
    SetDate(QDate(p.Year, p.Month, p.Day));
}

void TqvDate::PrevDay() { shift(-1, 0, 0, false); }
void TqvDate::NextDay() { shift(1, 0, 0, true); }
void TqvDate::PrevWeek() { shift(-7, 0, 0, false); }
void TqvDate::NextWeek() { shift(7, 0, 0, true); }
void TqvDate::PrevMonth() { shift(0, -1, 0, false); }
void TqvDate::NextMonth() { shift(0, 1, 0, false); }
void TqvDate::PrevYear() { shift(0, 0, -1, false); }
void TqvDate::NextYear() { shift(0, 0, 1, false); }

void TqvDate::AddDays(int days)
{
    const QDate d = GetDate();
    if (d.isValid()) SetDate(d.addDays(days));
}

QString TqvDate::DateText() const
{
    if (!GetDate().isValid()) return QString();
    const QString d = QString::number(m_parts.Day), m = QString::number(m_parts.Month),
                  y = QString::number(m_parts.Year);
    switch (DateOrder) {
    case 1: return m + DateSeparator + d + DateSeparator + y;
    case 2: return y + DateSeparator + m + DateSeparator + d;
    default: return d + DateSeparator + m + DateSeparator + y;
    }
}

void TqvDate::Changed()
{
    if (OnChange) OnChange(*this);
}

TQvCalendarDate::TQvCalendarDate()
{
    BuildPage();
    m_currentCell = cellOf(GetDate());
}

void TQvCalendarDate::SetStartOfWeek(TWeekDay day)
{
    if (day == m_startOfWeek) return;
    m_startOfWeek = day;
    BuildPage();
    m_currentCell = cellOf(GetDate());
}

void TQvCalendarDate::BuildPage()
{
    const int year = Year(), month = Month();
    // With no date the last page stays as it was.
    if (year == 0 || month < 1 || month > 12) return;
    const QDate first(year, month, 1);
    // DayOfWeek counts 1 for Sunday to 7 for Saturday.
    const int dayOfWeek = first.dayOfWeek() % 7 + 1;
    // The week's start counts from Monday as 0. March 2024 began on a Friday, dayOfWeek 6, so a
    // Monday start gives cell 5, and a Sunday start gives 6 - 6 - 1 = -1, moved up to 6.
    m_firstIndex = dayOfWeek - int(m_startOfWeek) - 1;
    if (m_firstIndex < 1) m_firstIndex += 7;
    const int length = MonthLength(year, month);
    m_lastIndex = m_firstIndex + length - 1;
    const QDate previous = first.addMonths(-1);
    const int p = MonthLength(previous.year(), previous.month());
    m_firstCellDate = m_firstIndex == 1 ? first : QDate(previous.year(), previous.month(), p - m_firstIndex + 2);
    for (int i = 1; i <= 42; ++i) {
        if (i < m_firstIndex) m_cells[i - 1] = p + i - m_firstIndex + 1;
        else if (i > m_lastIndex) m_cells[i - 1] = i - m_lastIndex;
        else m_cells[i - 1] = i - m_firstIndex + 1;
    }
    // Rows are counted from 1 January of the previous month's year; a count past a year's
    // days starts again at week 1.
    const QDate j(previous.year(), 1, 1);
    const int d = int(j.daysTo(m_firstCellDate));
    // With a Monday start that page begins on 26 February, 56 days after 1 January, so its first
    // row is week 56 / 7 + 1 = 9; a part week rounds to the nearer whole one.
    m_weeks[0] = int(std::nearbyint(d / 7.0)) + 1;
    int s = d + 7;
    if (s > 365) {
        s = 0;
        m_weeks[0] = 1;
    }
    for (int row = 2; row <= 6; ++row) {
        if (s > 365) {
            m_weeks[row - 1] = 1;
            s = 0;
        } else {
            m_weeks[row - 1] = m_weeks[row - 2] + 1;
        }
        s += 7;
    }
    const int today = int(m_firstCellDate.daysTo(Today())) + 1;
    // 255 lies outside the 42 cells and means that today is not on this page.
    m_todayCell = today >= 1 && today <= 42 ? today : 255;
}

int TQvCalendarDate::cellOf(const QDate& date) const
{
    if (!date.isValid() || !m_firstCellDate.isValid()) return -1;
    const qint64 cell = m_firstCellDate.daysTo(date) + 1;
    return cell >= 1 && cell <= 42 ? int(cell) : -1;
}

int TQvCalendarDate::CellClass(int cell) const
{
    if (cell < m_firstIndex) return -1;
    if (cell > m_lastIndex) return 1;
    return 0;
}

TWeekDay TQvCalendarDate::CellWeekDay(int cell) const
{
    const int column = (cell - 1) % 7 + 1;
    return TWeekDay((int(m_startOfWeek) + column - 1) % 7);
}

void TQvCalendarDate::SetCurrentCell(int cell)
{
    if (cell == m_currentCell || cell > 42 || cell < 1) return;
    // Without a date on the page the cell's own day is taken.
    if (m_currentCell < 1) SetDate(m_firstCellDate.addDays(cell - 1));
    else AddDays(cell - m_currentCell);
}

void TQvCalendarDate::SetMonth(int month)
{
    ExplicitMove = true;
    TqvDate::SetMonth(month);
}

void TQvCalendarDate::PrevMonth()
{
    // A date shown in another month's cell counts from the page's month.
    const int onPage = StayOnPage && m_currentCell >= 1 ? -CellClass(m_currentCell) : 0;
    // Must be set before shift, whose SetDate runs Changed, where the flag is used up.
    ExplicitMove = true;
    shift(0, onPage - 1, 0, false);
}

void TQvCalendarDate::NextMonth()
{
    // On a March page that stays put, 27 February in a leading cell has class -1, so the shift is
    // 2 months and lands in April instead of March.
    const int onPage = StayOnPage && m_currentCell >= 1 ? -CellClass(m_currentCell) : 0;
    ExplicitMove = true;
    shift(0, onPage + 1, 0, false);
}

void TQvCalendarDate::Changed()
{
    bool rebuild = false;
    if (ExplicitMove) {
        rebuild = true;
        ExplicitMove = false;
    } else {
        const int cell = cellOf(GetDate());
        // With StayOnPage the page is kept while the date is in its 42 cells; without it, leaving
        // the month's own cells is enough to rebuild.
        rebuild = StayOnPage ? cell == -1 : (cell < m_firstIndex || cell > m_lastIndex);
    }
    if (!GetDate().isValid()) rebuild = false;
    if (rebuild) BuildPage();
    m_pageRebuilt = rebuild;
    m_currentCell = cellOf(GetDate());
    TqvDate::Changed();
}

} // namespace qv
