#pragma once
// "开帐" ends the opening-balance phase of the account set: the settings row is flagged started
// with the business date as its start date. "反开帐" clears the flag again, but only while no
// business bill has been entered.

#include "platform/db/Connection.h"

#include <QDate>

namespace periods {

// The bill masters whose rows forbid the undo, in the order they are tested.
const QStringList& StartLockingBills();

// Flags the settings row of `acctName` (the first row when none has that name) started on
// `businessDate`.
void StartAccounts(db::Connection& connection, const QString& acctName, const QDate& businessDate);

// Clears the flag; false, changing nothing, when a bill master has a row.
bool UndoStartOfAccounts(db::Connection& connection, const QString& acctName);

} // namespace periods
