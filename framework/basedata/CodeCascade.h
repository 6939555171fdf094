#pragma once
// A changed base-data code rewritten in every table that stores it, so that no bill, stock row,
// ledger row, price memory or opening balance is left naming a code that no longer exists.
// The statements run inside the caller's transaction (the edit dialog's save), or in one of
// their own when there is none: a failure at any step leaves every table as it was.

#include "framework/basedata/BaseDataKind.h"

#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace framework
{

struct CodeColumn {
    QString table;
    QString column;
};

// The columns a kind's cascade rewrites, in the order it rewrites them; empty for departments
// (whose name cannot be changed once saved).
const QList<CodeColumn>& codeCascadeColumns(BaseDataKind kind);

// Each rewrites oldCode to newCode in its columns. Nothing happens when oldCode is empty or
// equal to newCode (a new record, or a save that kept the code).
void CascadeGoodsCode(db::Connection& connection, const QString& oldCode, const QString& newCode);
void CascadePartnerCode(db::Connection& connection, const QString& oldCode, const QString& newCode);
void CascadeStorageCode(db::Connection& connection, const QString& oldCode, const QString& newCode);
void CascadeStaffCode(db::Connection& connection, const QString& oldCode, const QString& newCode);
// Rewrites oldCode to newCode in the given columns, the same way; for codes kept elsewhere than
// the base-data tables (the names of cash and bank accounts).
void RewriteCodeColumns(db::Connection& connection, const QList<CodeColumn>& columns, const QString& oldCode,
                        const QString& newCode);
// The cascade of the kind (nothing for departments).
void CascadeCode(db::Connection& connection, BaseDataKind kind, const QString& oldCode,
                 const QString& newCode);

} // namespace framework
