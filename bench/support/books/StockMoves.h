#pragma once
// The stock rows of the books moved as the program's posting moves them: the posting
// component's two movements (at the stock's cost, at a given cost), the purchase bill's own
// moving average, the transfer's and assembly's two sides, and the cost adjustment's revaluation.
// Each function is the arithmetic of its counterpart in bills/, stock/ and sales/, step for step,
// so the row left in memory is the row the program would have written; the caller writes the rows
// once at the end.
//
// What it keeps true:
// - The stored cost sum is kept at four decimals after each movement, as the posting stores it.
// - A movement needs the stock row the opening made: the books never post into a missing row.

#include "bench/support/books/Books.h"

namespace bench::books {

// TVLExportStock::PostAtStockCost: returns the cost amount; costPrice gets the row's cost price.
double PostAtStockCost(Books& b, bool in, int goods, int storage, double qty, double* costPrice = nullptr);
// TVLExportStock::PostAtGivenCost.
void PostAtGivenCost(Books& b, bool in, int goods, int storage, double qty, double amount);
// PurchaseBillRules' receipt: the cost averaged in, the line's cost price kept at quantity 0.
void PurchaseIntoStock(Books& b, int goods, int storage, double qty, double costSum, double costPrice);
// TransferStock::TakeOut of an existing row: the cost price and the cost amount taken out.
std::pair<double, double> TransferOut(Books& b, int goods, int storage, double qty);
// TransferStock::BringIn of an existing row.
void TransferIn(Books& b, int goods, int storage, double qty, double price, double sums);
// The cost adjustment's write of one stock row (cost price and cost sum as given).
void WriteCost(Books& b, int goods, int storage, double costPrice, double costSum);

} // namespace bench::books
