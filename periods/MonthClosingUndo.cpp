/*
 * Turns a month into a list of parameterised statements, flag updates before row deletions, which
 * Run hands to RunSteps between its check of the month and the commit.
 */
#include "periods/MonthClosingUndo.h"

#include "periods/MonthClosing.h"
#include "platform/db/Connection.h"

namespace periods
{

MonthClosingUndo::MonthClosingUndo(db::Connection& connection) : m_connection(connection) {}

std::optional<YearMonth> MonthClosingUndo::Proposal() const
{
    return LastClosedMonth(m_connection);
}

PeriodSteps MonthClosingUndo::Steps(const YearMonth& month)
{
    const db::Params range{{":first", month.FirstDay()}, {":next", month.End()}};
    const db::Params row{{":y", month.Year}, {":m", month.Month}};
    // The orders never get the flag from a closing; their flag is cleared all the same.
    QStringList masters = ClosedMasters();
    // Each insert goes before the name it looks up, giving GoodsInOrder, GoodsOutOrder, SalaTable;
    // SalaTable must stay in ClosedMasters, or indexOf yields -1.
    masters.insert(masters.indexOf("SalaTable"), "GoodsOutOrder");
    masters.insert(masters.indexOf("GoodsOutOrder"), "GoodsInOrder");
    PeriodSteps steps;
    for (const QString& master : masters)
        steps.append(
            {"UPDATE " + master + " SET Confirms = 0 WHERE Dates >= :first AND Dates < :next",
             range});
    // Set before the deletions are appended, so 40 belongs to the last flag update.
    steps.last().ProgressAfter = 40;
    for (const char* table :
         {"Monstat", "MonSale", "MonAccount", "MonBalance", "MonAcctStat", "MonGainStat"})
        steps.append({QStringLiteral("DELETE FROM %1 WHERE Years = :y AND Months = :m")
                          .arg(QLatin1String(table)),
                      row});
    return steps;
}

void MonthClosingUndo::Run(const YearMonth& month, const Progress& progress)
{
    db::Transaction tx(m_connection);
    // An empty Proposal equals no month, so this also refuses when nothing is closed.
    if (!(Proposal() == std::optional<YearMonth>(month))) throw ClosingStateChanged();
    RunSteps(m_connection, Steps(month), progress);
    tx.commit();
    // Reported only after the commit, so a failed commit never shows 100.
    if (progress) progress(100);
}

} // namespace periods
