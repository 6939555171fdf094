/*
 * Keeps the books' stock rows up to date in memory as bills are posted. Each function fetches its
 * row through one checked accessor, which also marks it as touched, and then changes quantity,
 * cost price and cost sum together. The functions differ in where the cost comes from: the row's
 * own price, an amount given by the caller, or a new average. None of them writes to the database.
 */
#include "bench/support/books/StockMoves.h"

#include <cmath>
#include <stdexcept>

namespace bench::books {

namespace {

// Binary fractions leave residues: 0.3 less three times 0.1 is about -3e-17. Without this, the
// tests for an empty row would miss it.
double settled(double quantity)
{
    return std::fabs(quantity) < 1e-9 ? 0.0 : quantity;
}

StockRow& rowOf(Books& b, int goods, int storage)
{
    StockRow& row = b.Stock(goods, storage);
    if (!row.RowId) throw std::logic_error("a bill posted to goods without a stock row in its storage");
    row.Touched = true;
    return row;
}

} // namespace

double PostAtStockCost(Books& b, bool in, int goods, int storage, double qty, double* costPrice)
{
    StockRow& row = rowOf(b, goods, storage);
    double amount = b.Money(qty * row.CostPrice);
    if (costPrice) *costPrice = row.CostPrice;
    row.Quantity = settled(in ? row.Quantity + qty : row.Quantity - qty);
    // The movement that empties a row carries its whole remaining cost, so no rounding residue
    // stays behind: 3 units at 3.33 with a cost sum of 10 leave with 10, not 9.99. The sign turns
    // for a receipt because there a negative quantity empties the row.
    if (row.Quantity == 0) {
        amount = in ? -row.CostSum : row.CostSum;
        row.CostSum = 0;
    } else {
        row.CostSum = in ? row.CostSum + amount : row.CostSum - amount;
    }
    row.CostSum = Books::Currency(row.CostSum);
    return amount;
}

void PostAtGivenCost(Books& b, bool in, int goods, int storage, double qty, double amount)
{
    StockRow& row = rowOf(b, goods, storage);
    const double quantity = settled(in ? row.Quantity + qty : row.Quantity - qty);
    const double costSum = in ? row.CostSum + amount : row.CostSum - amount;
    // An emptied row keeps its last cost price, as there is no quantity to divide by.
    if (quantity != 0) row.CostPrice = b.Price(costSum / quantity);
    row.Quantity = quantity;
    row.CostSum = Books::Currency(costSum);
}

void PurchaseIntoStock(Books& b, int goods, int storage, double qty, double costSum, double costPrice)
{
    StockRow& row = rowOf(b, goods, storage);
    const double q = settled(row.Quantity + qty);
    const double c = row.CostSum + costSum;
    if (q != 0)
        row.CostPrice = b.Price(c / q);
    else
        row.CostPrice = costPrice;
    row.Quantity = q;
    row.CostSum = Books::Currency(c);
}

std::pair<double, double> TransferOut(Books& b, int goods, int storage, double qty)
{
    StockRow& row = rowOf(b, goods, storage);
    const double price = row.CostPrice;
    const double sum = b.Money(row.CostPrice * qty);
    row.Quantity -= qty;
    row.CostSum -= sum;
    row.CostSum = Books::Currency(row.CostSum);
    return {price, sum};
}

void TransferIn(Books& b, int goods, int storage, double qty, double price, double sums)
{
    StockRow& row = rowOf(b, goods, storage);
    const double q = row.Quantity + qty;
    const bool zero = std::fabs(q) < 1e-9;
    row.CostPrice = zero ? price : b.Price((row.CostSum + sums) / q);
    row.Quantity = zero ? 0 : q;
    row.CostSum += sums;
    row.CostSum = Books::Currency(row.CostSum);
}

void WriteCost(Books& b, int goods, int storage, double costPrice, double costSum)
{
    StockRow& row = rowOf(b, goods, storage);
    row.CostPrice = costPrice;
    row.CostSum = costSum;
}

} // namespace bench::books
