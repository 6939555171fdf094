#pragma once
// The checks a purchase return passes before anything is saved, in the order the clerk meets
// them: the date (start of accounts, closed month, after the business date), the supplier, the
// lines, the refund account, and per line the quantity, the storage, the stock cost and the
// stock that must cover it, and what is left to return on the source purchase lines.
//
// What it keeps true:
// - The first failure tells the clerk why and ends the checks; nothing is written here. A cost
//   price the clerk gives for goods without a stock row is handed back as a pending row for the
//   save to write inside its transaction.
// - Stock is compared with the sum of the bill's lines of one goods item and storage, not line
//   by line, and on an edit the stored bill's own quantities count as available (the save gives
//   them back first), but only when the stored bill had taken them out of stock.
// - A return never takes back more than is left of its source purchase line after every other
//   return of it; a line typed by hand is tied as the save will tie it (the first purchase line
//   of its goods with something left). A line whose purchase line is gone (older data) is not
//   capped, so such a return can still be corrected.

#include "bills/base/BillRecord.h"
#include "bills/preturn/PurchaseReturnRules.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace bills {

class TVLExportStock;

struct PurchaseReturnCheckInput {
    QDate Dates;
    QString Supplier;
    QString PayText;
    QString AccountNo;
    QString SourceBill;  // the source purchase bill, trimmed and in upper case
    QString StoredBillNo; // the stored return being edited; empty for a new one
    QList<BillRecord> Lines; // with GoodsId, GoodsName, StorageNo, StorageName, Quantity, InLineId
};

// Asks the cost price of goods without a stock row (goods text "code/name", storage text
// "code/name"); no value when the clerk cancelled.
using AskCostPrice = std::function<std::optional<double>(const QString& goods, const QString& storage)>;

// True when the return may be saved; `pending` receives the stock rows to create.
bool CheckPurchaseReturn(db::Connection& connection, TVLExportStock& poster, const PurchaseReturnCheckInput& in,
                         const AskCostPrice& askCost, QList<PendingStockRow>& pending);

// What is left to return of a purchase line: its quantity less every return of it, the stored
// return `exceptBill` left out (its quantities come back when it is saved again).
double QuantityLeftToReturn(db::Connection& connection, qint64 purchaseLineId, const QString& exceptBill);

} // namespace bills
