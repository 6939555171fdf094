#pragma once
// The checks a stock bill passes before anything is saved, in the order the clerk meets them:
// the date (start of accounts, closed month, after the business date), the storages of a
// transfer, the lines, and per line the quantity, the storage, the stock cost and the stock that
// must cover it; and the check before a delete that would take stock below zero.
//
// What it keeps true:
// - The first failure tells the clerk why and ends the checks; nothing is written here. A cost
//   price the clerk gives for goods without a stock row is handed back as a pending row for the
//   save to write inside its transaction.
// - Stock is compared with the sum of the bill's lines of one goods item and storage, not line
//   by line, at the storage each line posts to; on an edit the stored bill's own quantities are
//   given back first, but only when the stored bill moved stock.
// - Nothing is checked against stock while the set moves stock only at the audit (Ischeck), nor
//   while negative stock is allowed (IfExcess), beyond what the cost needs.

#include "bills/base/BillRecord.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace stock {

struct StockBillCheckInput {
    QDate Dates;
    QString StorageText;   // the header storage as shown (the out storage of a transfer)
    QString StorageText2;  // the in storage of a transfer
    QString StorageNo;     // the header storages' codes (a transfer's lines post to them)
    QString StorageNo2;
    QString StoredBillNo;  // the stored bill being edited; empty for a new one
    QList<bills::BillRecord> Lines; // GoodsId, GoodsName, StorageNo, StorageName, Quantity
};

// Asks the cost price of goods without a stock row (goods text "code/name", storage text
// "code/name"); no value when the clerk cancelled.
using AskCostPrice = std::function<std::optional<double>(const QString& goods, const QString& storage)>;

// The date steps every stock bill starts its checks with: not before the start of accounts, not
// in a closed month, and a date after the business date only when the clerk confirms it.
bool CheckStockBillDate(const QDate& dates);

// True when the bill may be saved; `pending` receives the stock rows to create.
bool CheckStockBill(db::Connection& connection, const StockBillKind& kind, const StockBillCheckInput& in,
                    const AskCostPrice& askCost, QList<PendingStockRow>& pending);

// True when the stored bill may be deleted: with negative stock not allowed, the stock its
// receipts brought in (a transfer's in side, a receipt, a material return) must still be there.
bool CheckStockBillDelete(db::Connection& connection, const StockBillKind& kind, const QString& billNo);

} // namespace stock
