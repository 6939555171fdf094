#pragma once
// The calendar's date value and its month page, as plain code: a date kept as year, month and
// day (all 0 for "no date") with day, week, month and year steps, and the six-week page of a
// month that the calendar and the date pad draw (which day each of the 42 cells shows, where
// the month starts and ends, the week numbers of the rows, today's cell).
//
// What it keeps true: a date that cannot be formed (a 30 February, a day before the platform's
// day 1, 31 December 1899) is "no date", never a wrong day; a month or year step clamps the day
// to the target month, a day or week step forward rolls into the next month.

#include <QDate>
#include <QString>
#include <functional>

namespace qv {

enum class TWeekDay { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

// A date as parts; all 0 means no date.
struct TDateParts {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const TDateParts&) const = default;
};

// Length of month (1-12) of year under the Gregorian rule.
int MonthLength(int year, int month);

// Adds months (whole years carried) and years, brings the month into 1-12, then adds days: a
// day of 0 or below steps back into the previous months; a day past the month's end rolls into
// the next months with roll, and is clamped to the month's last day without it.
TDateParts ShiftDate(int days, int months, int years, bool roll, TDateParts date);

// The order of day, month and year in a date format: 0 day-month-year, 1 month-day-year,
// 2 year-month-day, after the first of the letters D, M, Y (any case); 0 when none.
int DateOrderOf(const QString& format);
// The program's short date format and its separator.
inline const QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
inline constexpr QChar DateSeparator = u'-';

class TqvDate {
public:
    // Today, in the order of the short date format.
    TqvDate();
    virtual ~TqvDate() = default;
    TqvDate(const TqvDate&) = delete;
    TqvDate& operator=(const TqvDate&) = delete;

    int Year() const { return m_parts.Year; }
    int Month() const { return m_parts.Month; }
    int Day() const { return m_parts.Day; }
    TDateParts Parts() const { return m_parts; }
    int DateOrder = 2;
    std::function<void(TqvDate&)> OnChange;

    // The date; an invalid QDate (the platform's date 0) for no date or parts that form none.
    QDate GetDate() const;
    // Takes the parts of date; a date that is invalid, or on or before 30 December 1899,
    // empties them. Changed runs when the parts differ.
    void SetDate(const QDate& date);
    // Month 0 is December of the year before, month 13 January of the next year; a day past
    // the month's end becomes its last day.
    void SetParts(int year, int month, int day);
    void SetYear(int year);
    virtual void SetMonth(int month);
    void PrevDay();
    void NextDay();
    void PrevWeek();
    void NextWeek();
    virtual void PrevMonth();
    virtual void NextMonth();
    void PrevYear();
    void NextYear();
    void AddDays(int days);
    // The date today is taken from; tests fix it.
    static std::function<QDate()> Today;

    // Length of month in the stored year.
    int DaysInMonth(int month) const { return MonthLength(m_parts.Year, month); }
    // Day, month and year without leading zeros joined by the date separator in DateOrder's
    // order; empty for no date.
    QString DateText() const;

protected:
    virtual void Changed();
    void shift(int days, int months, int years, bool roll);

private:
    TDateParts m_parts;
};

// The month page: 42 cells, seven a row, starting on StartOfWeek.
class TQvCalendarDate : public TqvDate {
public:
    TQvCalendarDate();

    TWeekDay StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TWeekDay day);
    QDate FirstCellDate() const { return m_firstCellDate; }
    int FirstIndex() const { return m_firstIndex; }
    int LastIndex() const { return m_lastIndex; }
    // Day number shown in cell 1..42.
    int Cells(int cell) const { return m_cells[cell - 1]; }
    // Week number shown for row 1..6.
    int Weeks(int row) const { return m_weeks[row - 1]; }
    bool PageRebuilt() const { return m_pageRebuilt; }
    // Set while the calendar keeps the page when the date moves onto another month's cell.
    bool StayOnPage = true;
    bool ExplicitMove = false;
    int CurrentCell() const { return m_currentCell; }
    int TodayCell() const { return m_todayCell; }

    // Lays the stored month out on the page.
    void BuildPage();
    // -1 before the month, 1 after it, 0 inside.
    int CellClass(int cell) const;
    TWeekDay CellWeekDay(int cell) const;
    void SetCurrentCell(int cell);

    void SetMonth(int month) override;
    void PrevMonth() override;
    void NextMonth() override;

protected:
    void Changed() override;

private:
    int cellOf(const QDate& date) const;

    TWeekDay m_startOfWeek = TWeekDay::Mon;
    QDate m_firstCellDate;
    int m_firstIndex = 1;
    int m_lastIndex = 1;
    int m_cells[42] = {};
    int m_weeks[6] = {};
    bool m_pageRebuilt = false;
    int m_currentCell = -1;
    int m_todayCell = 255;
};

} // namespace qv
