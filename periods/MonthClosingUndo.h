#pragma once
// The undo of a month closing (反月结): reopens the last closed month in one transaction on the
// business connection. The month-closed flag is cleared on the month's bill masters (those a
// closing flags and the two order masters) and the six statistics rows of the month are
// deleted. Stock, ledgers and balances are not touched: the closing changed none of them.
//
// What it keeps true:
// - Only the last closed month is reopened; it is checked again inside the transaction, so a
//   month that is no longer the last is refused (ClosingStateChanged).
// - Closing a month and undoing it leave every table as it was; a failure at any statement or at
//   the commit leaves every table as it was.

#include "periods/ClosedMonths.h"
#include "periods/PeriodSteps.h"

#include <optional>

namespace periods
{

class MonthClosingUndo
{
public:
    explicit MonthClosingUndo(db::Connection& connection);

    // The month the run reopens; none when no month is closed.
    std::optional<YearMonth> Proposal() const;
    void Run(const YearMonth& month, const Progress& progress = {});

    // The statements of an undo of `month`, in the order Run runs them.
    static PeriodSteps Steps(const YearMonth& month);

private:
    db::Connection& m_connection;
};

} // namespace periods
