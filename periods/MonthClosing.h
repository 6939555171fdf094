#pragma once
// Month closing (月结): freezes one month of the account set in one transaction on the business
// connection. Every bill master of the month gets its month-closed flag (Confirms), and the
// month's statistics rows are written: Monstat (whose row is what makes the month closed),
// MonSale, one MonBalance row per cash or bank account, one MonAccount row per client and per
// supplier, MonGainStat and MonAcctStat.
//
// What it keeps true:
// - Months are closed one after another from the month of the accounts' start date; the month is
//   checked again inside the transaction, so a month another workstation closed meanwhile is
//   refused (ClosingStateChanged) instead of being closed twice.
// - A failure at any statement or at the commit leaves every table as it was.
// - Sums over no rows are 0, except MonSale's amounts, which stay empty for a month without sales.

#include "periods/ClosedMonths.h"
#include "periods/PeriodSteps.h"

#include <QStringList>

namespace queries
{
struct OperatingAmounts;
}

namespace periods
{

// The bill masters a closing flags and its undo clears, in the order they are flagged.
const QStringList& ClosedMasters();

class MonthClosing
{
public:
    MonthClosing(db::Connection& connection, const QDate& startDate);

    // The month the next run closes.
    YearMonth Proposal() const;
    // Closes `month`, stamping its rows with `stamp` (the business date).
    void Run(const YearMonth& month, const QDate& stamp, const Progress& progress = {});

    // The statements of a closing of `month`, in the order Run runs them; the month's operating
    // result is read (queries::ReadOperatingAmounts) and written by GainRow after them.
    static PeriodSteps Steps(const YearMonth& month, const QDate& stamp);
    // The month's MonGainStat row from its operating result.
    static PeriodStep GainRow(const YearMonth& month, const QDate& stamp,
                              const queries::OperatingAmounts& amounts);

private:
    db::Connection& m_connection;
    QDate m_startDate;
};

} // namespace periods
