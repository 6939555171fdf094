#pragma once
// The rows of the money journals (TmpGetDlt): the cash and bank journal of an account, the client
// and supplier statements. Each report is an opening row, the money-ledger movements of the
// period in (Dates, ledger Id) order with the balance after each, and a closing row. The rows
// live in a scratch table of the connection (framework/scratch), one owner per window.
//
// What it keeps true:
// - The movements are copied with their running balance by one INSERT ... SELECT inside the
//   database, the balance held to four decimals (halves to even) from the opening balance.
// - The opening and closing rows carry the balances the saved queries give for the period, so a
//   closing row equals the last running balance whenever the ledger and the balance agree.
// - A refill is all or nothing: a failure at any statement leaves the previous report.

#include "framework/scratch/ScratchTable.h"
#include "ledgers/accounts/partners/PartnerBalances.h"

#include <QDate>
#include <QString>

namespace ledgers {

struct JournalBalances {
    double first = 0; // at the end of the day before the period
    double last = 0;  // at the end of the period's last day
};

// :StartDate and :AfterEnd of a period (whole days).
db::Params JournalPeriodParams(const QDate& from, const QDate& to);
// StkGetPayTotal1: the balances of one cash or bank account over a period.
JournalBalances AccountBalances(db::Connection& connection, const QString& account, const QDate& from,
                                const QDate& to);

class MoneyJournalTable {
public:
    explicit MoneyJournalTable(db::Connection& connection);

    // BuildCashJournal: the journal of `account` over the period replaces the window's rows; a
    // movement's balance is the previous one + GetSum − PaySum.
    void BuildCashJournal(const QString& account, const QDate& from, const QDate& to);
    // BuildStatement: the statement of a client (supplier) over the period replaces the window's
    // rows. The ledger's PaySum is stored as GetSum and its GetSum as PaySum; a client's balance
    // runs + GetSum − PaySum, a supplier's − GetSum + PaySum.
    void BuildStatement(DebtSide side, const QString& partner, const QDate& from, const QDate& to);
    void Clear() { m_table.Clear(); }

    // The rows in the order written.
    QString SelectSql() const;
    db::Params SelectParams() const { return m_table.OwnerParam(); }
    framework::ScratchTable& table() { return m_table; }

    static QStringList Columns();

private:
    // The rows of one report: opening, the ledger rows that `where` selects in the period,
    // closing; `swapped` exchanges the ledger's two amounts, `direction` (+1, −1) is the sign
    // with which GetSum − PaySum moves the balance.
    void buildReport(const JournalBalances& balances, const QString& where, const db::Params& params,
                     const QDate& from, const QDate& to, bool swapped, int direction);
    void appendBalanceRow(const QDate& date, double balance);

    framework::ScratchTable m_table;
};

} // namespace ledgers
