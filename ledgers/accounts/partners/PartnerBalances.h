#pragma once
// What clients owe and what is owed to suppliers, from the partners' opening debts (Client) and
// the money ledger (FundGetPayDlt): the receivables and payables summaries' one statement and the
// balances a partner's statement starts and ends with.
//
// What it keeps true:
// - A client's receivable is (FirstOwe − SFirstOwe) + Σ(PaySum − GetSum) of its ledger rows, a
//   supplier's payable the exact opposite; an empty opening column counts as 0 on its own.
// - LastNotpay is the balance before the period's first day, TotalSum and BePay what the period
//   added and settled (both end days included), Thisnotpay = LastNotpay + TotalSum − BePay; all
//   to four decimals, never NULL.
// - The sums come from two grouped sub-selects left-joined to the partners, one statement; the
//   values are bound.

#include "platform/db/Condition.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace ledgers {

enum class DebtSide { Client, Supplier };

inline bool isClient(DebtSide side)
{
    return side == DebtSide::Client;
}

struct JournalBalances;

// The summary statement over the partners of the side (those `partners` selects among them, a
// condition on the Client table's columns), one row per partner in Id order: Client (Supplier),
// Name, Tel, Addr, Contact, LastNotpay, TotalSum, BePay, Thisnotpay. Its parameters (period and
// condition) go into `params`.
QString PartnerSummarySql(DebtSide side, const db::Condition& partners, const QDate& from, const QDate& to,
                          db::Params* params);

// The opening (LastNotpay) and closing (Thisnotpay) of one partner over a period; 0 for both when
// no partner of the side has that Id.
JournalBalances PartnerBalances(db::Connection& connection, DebtSide side, const QString& partner,
                                const QDate& from, const QDate& to);

} // namespace ledgers
