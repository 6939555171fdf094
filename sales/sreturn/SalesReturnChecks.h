#pragma once
// The checks a sales return passes before its save starts, in the order the clerk meets them:
// the date, the client, the lines, the refund account, and per line the quantity, the storage,
// the stock cost, the stock that a negative line takes out, and what is left to return of the
// source sales lines. The first failure tells the clerk and stops; nothing is written here.
//
// What it keeps true:
// - A cost price asked for goods without a stock row is only handed back: the save writes the
//   stock row inside its own transaction, so a refused or failed save leaves none.
// - Stock is tested on the sum of the lines of one goods item and storage, so two negative lines
//   that together take out more than there is are refused like one; in an edit what the stored
//   return brought in (when it moved stock) is taken out again first.
// - A return never takes back more than is left of its source sales line after every other
//   return of it; a line whose sales line is gone (older data) is not capped, so such a return
//   can still be corrected.

#include "bills/base/BillRecord.h"
#include "sales/SalesChecks.h"

#include <QDate>
#include <QList>

namespace db {
class Connection;
}

namespace sales {

struct SalesReturnCheckInput {
    QDate Dates;
    QString Client;
    QString PayText;
    QString AccountNo;
    QString SourceBill;   // the source sales bill, trimmed and in upper case
    QString StoredBillNo; // the stored return being edited; empty for a new one
    QList<bills::BillRecord> Lines; // GoodsId, Quantity, StorageNo, OutLineId
};

// True when the return may be saved; `costPrices` gets the prices entered for missing stock rows.
bool CheckSalesReturn(db::Connection& connection, const SalesReturnCheckInput& input, const SalesCheckPrompts& prompts,
                      PendingCostPrices& costPrices);

} // namespace sales
