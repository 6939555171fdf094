#pragma once
// The rules of the cash and bank accounts, whose name is their code: the running balance keeps
// AccountSet.BalanceSum − FirstSum equal to the sum of all movements, so a new opening balance
// moves the balance by the difference; a rename reaches every column that stores the name, so
// that no bill, however it was made, later moves an account that no longer exists; and an
// account that any bill, ledger row or closed month still names is not deleted.
// The writes run inside the caller's transaction (the account dialog's or the list's).

#include "framework/basedata/CodeCascade.h"

#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace money
{

// Every column that stores an account's name, in the order a rename rewrites them.
const QList<framework::CodeColumn>& accountNameColumns();

// Whether an account other than the one named `ownName` (empty: none) has the name; FirstAccount
// and AccountSet are both asked, as either row of an account keeps its name.
bool accountNameTaken(db::Connection& connection, const QString& name, const QString& ownName);

// Whether month closing has stored balances of the account.
bool accountHasMonthBalances(db::Connection& connection, const QString& name);

// The running balance of a new account: its opening balance.
void AddAccountBalance(db::Connection& connection, const QString& name, double opening);
// A saved account whose opening balance may have changed and which may have been renamed from
// oldName: the balance moves by the change of the opening balance, then the name is rewritten
// everywhere.
void UpdateAccountBalance(db::Connection& connection, const QString& oldName, const QString& newName,
                          double opening);

// The refusal of deleting the account, empty when it may go: "该帐户还有业务数据!" while a bill,
// order or ledger row names it, "该帐户已经有月结数据!" while a closed month has its balances.
QString accountDeleteRefusal(db::Connection& connection, const QString& name);
// The account's running balance row (its opening row is the list's).
void DeleteAccountBalance(db::Connection& connection, const QString& name);

} // namespace money
