#pragma once
// The chronological cost repair of one goods item in one storage: from the opening stock, every
// goods-ledger row of the item and storage is replayed by Dates and then Id with the weighted
// moving average, the cost of each issue and of each receipt valued at the current average is
// written back into its bill line and its ledger row, and the stock row gets the final quantity,
// cost price and cost sum.
//
// What it keeps true:
// - One transaction: it begins with the write lock (BEGIN IMMEDIATE), so no other posting of the
//   item can come between the rows read and the rows written; a failure at any statement leaves
//   every table as it was.
// - Each row counts by its signed movement from both sides (in less out), so reversal rows that
//   stand on the other side of their kind (purchase-return reversals on the out side, sales- and
//   material-return reversals on the in side) move the stock as they did when posted; the
//   repaired cost is written on the side the row carries.
// - The final quantity is the opening plus all in less all out; the running quantity and amount
//   stay unrounded and only the amounts moved are rounded (halves away from zero).
// - The rows are stepped from one statement and written through prepared statements, so memory
//   does not grow with the ledger. A second run changes nothing.

#include <QString>

namespace db {
class Connection;
}

namespace ledgers {

enum class CostRepairResult {
    Repaired,
    NoLedger,       // nothing to replay: nothing was changed
    NotOneStockRow, // the goods item has no stock row in the storage
};

// Whether a month is closed (the repair is refused while any is).
bool AnyMonthClosed(db::Connection& connection);

// Runs the repair in its own transaction; raises DbError (after rolling back) on a database
// failure. priceDeci and sumDeci are the account's decimals of prices and amounts.
CostRepairResult RepairCostInDateOrder(db::Connection& connection, const QString& goods, const QString& storage,
                                       int priceDeci, int sumDeci);

} // namespace ledgers
