/*
 * Derives the state of the month closing from the rows of Monstat. Its newest row decides which
 * month is next, and RefreshMonthFlags copies the state into the session, so it has to run after
 * the table has changed.
 */
#include "periods/ClosedMonths.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace periods
{

ClosingStateChanged::ClosingStateChanged()
    : sys::Error(QStringLiteral("月结状态已改变,请重新打开窗口!"))
{
}

std::optional<YearMonth> LastClosedMonth(db::Connection& connection)
{
    db::Statement st(
        connection,
        QStringLiteral(
            "SELECT Years, Months FROM Monstat ORDER BY Years DESC, Months DESC LIMIT 1"));
    if (!st.step()) return std::nullopt;
    return YearMonth{st.value(0).toInt(), st.value(1).toInt()};
}

YearMonth MonthToClose(db::Connection& connection, const QDate& startDate)
{
    // With 2023/12 as the last closed month this gives 2024/1; the start date counts only while
    // Monstat is empty.
    if (const std::optional<YearMonth> last = LastClosedMonth(connection)) return last->Next();
    return YearMonth{startDate.year(), startDate.month()};
}

void RefreshMonthFlags()
{
    core::TSession& s = core::Session();
    s.BusinessMonthOpen = core::IsMonthOpen(s.BusinessDate);
    s.AnyMonthClosed = core::DMData()
                           ->ADOConnection1.scalar(QStringLiteral("SELECT count(*) FROM Monstat"))
                           .toInt() > 0;
}

} // namespace periods
