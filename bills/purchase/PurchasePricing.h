#pragma once
// How a purchase line is priced: the default price of a goods item just put on a line (by the
// supplier's own price rule, else the account set's), and the arithmetic that keeps quantity,
// price, discount, tax rate, freight, amount and tax of a line consistent whichever of them the
// clerk typed, in both tax modes (prices without tax, or with tax when IfTaxPrice is on).
//
// What it keeps true:
// - The arithmetic is the one every goods bill shares (TradeLineMath): the same figures give the
//   same cent as on a sale. A discount factor of 0 means no discount.
// - Nothing here refuses a value: empty fields count as 0, and a price is worked back from an
//   amount only when the line has a quantity (otherwise it stays as it was).
// - Codes reach SQL only as bound values.

#include <QString>

namespace core {
struct TAcctSettings;
}
namespace db {
class Connection;
}

namespace bills {

// The numbers of one line; empty fields are 0.
struct PurchaseLineAmounts {
    double Quantity = 0;
    double Price = 0;
    double Rebate = 0; // discount factor: 0 none, 0.9 ten percent off
    double TaxRate = 0; // a fraction: 0.17
    double ysFare = 0;  // freight, added to the amount
    double Sums = 0;    // the amount owed for the line, tax and freight included
    double TaxSums = 0; // the tax within the amount
};

// Sums and TaxSums from quantity, price, discount, tax rate and freight.
void ComputeLineAmounts(PurchaseLineAmounts& line, const core::TAcctSettings& settings);
// The unit price worked back from a typed amount (TaxSums stays); false, and nothing changed,
// when the line has no quantity.
bool PriceFromAmount(PurchaseLineAmounts& line, const core::TAcctSettings& settings);
// The quantity in the goods' unit from a quantity in the second unit, and back.
double QuantityFromSecondUnit(double qtyUnit, double qtyRate, const core::TAcctSettings& settings);
double SecondUnitQuantity(double quantity, double qtyRate, const core::TAcctSettings& settings);

// The default price of a goods item on a new line of a supplier's bill.
struct PurchaseDefaultPrice {
    bool HasPrice = false; // false: the rule names no price and the line keeps the one it has
    double Price = 0;
    double Rebate = 0;
};

// The rule is the supplier's own (Client.SelInPrice with InPricexs) unless it is "无" (or the
// supplier is unknown); then the set's (AcctSettings.SelInPrice with InPricexs).
PurchaseDefaultPrice DefaultPurchasePrice(db::Connection& connection, const QString& supplier,
                                          const QString& goodsId, const core::TAcctSettings& settings);

} // namespace bills
