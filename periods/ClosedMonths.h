#pragma once
// What the month closing, its undo and the data clearing share: the month they work on, the
// month the next closing must close and the last one closed, the refusal when that has changed
// under a window, and the session flags refreshed after each of them.
//
// A month is a range on the bills' dates: its first day ≤ Dates < the first day of the next
// month, so the masters' and ledgers' date indexes serve it (a time of day stays in its day).

#include "platform/sys/Errors.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db
{
class Connection;
}

namespace periods
{

struct YearMonth {
    int Year = 0;
    int Month = 0;

    bool operator==(const YearMonth&) const = default;
    YearMonth Next() const
    {
        return Month == 12 ? YearMonth{Year + 1, 1} : YearMonth{Year, Month + 1};
    }
    YearMonth Previous() const
    {
        return Month == 1 ? YearMonth{Year - 1, 12} : YearMonth{Year, Month - 1};
    }
    QDate FirstDay() const { return QDate(Year, Month, 1); }
    // The first day after the month: the end of the month's range.
    QDate End() const { return Next().FirstDay(); }
};

// Percent done, as the windows' progress bars show it.
using Progress = std::function<void(int percent)>;

// Another workstation closed or reopened a month since the window proposed its month.
class ClosingStateChanged : public sys::Error
{
public:
    ClosingStateChanged();
};

// The last month with a Monstat row; none when no month is closed.
std::optional<YearMonth> LastClosedMonth(db::Connection& connection);
// The month after the last closed one, or the month of the accounts' start date.
YearMonth MonthToClose(db::Connection& connection, const QDate& startDate);

// After a closing, an undo or a clearing: whether the business date's month is open and whether
// any month is closed, as the bill windows, the opening stock and the partners' openings ask.
void RefreshMonthFlags();

} // namespace periods
