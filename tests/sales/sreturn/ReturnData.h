#pragma once
// What the sales-return tests start from: the sales account set (tests/sales/support) with A1
// 苹果 holding 10 units at cost 30 in storage A, and the return's rules saved through the same
// store as the window.

#include "bills/base/BillStore.h"
#include "sales/sreturn/SalesReturnRules.h"

namespace db {
class Connection;
}

namespace test {

void InstallReturnData(db::Connection& connection);

// A return header of C1 by Y1 into storage A on the business date, answering `sourceBill`.
sales::SalesReturnHeader SalesReturnHeaderFor(const QList<bills::BillRecord>& lines, const QString& sourceBill = QString());
// A return line as the grid hands it over; `sourceLine` is the sales line's Id (0: none).
bills::BillRecord SalesReturnLine(const QString& goods, double quantity, double price, qint64 sourceLine = 0);
// The stored lines of a return, as the window reloads them for an edit.
QList<bills::BillRecord> StoredReturnLines(db::Connection& connection, const QString& number);
// The Ids of a sales bill's lines in line order.
QList<qint64> SalesLineIds(db::Connection& connection, const QString& number);

bills::BillStore SalesReturnStore(db::Connection& connection, sales::SalesReturnRules& rules);

} // namespace test
