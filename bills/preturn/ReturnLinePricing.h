#pragma once
// How one line of a purchase return is priced while it is entered: the default price of a goods
// item put on the line (the supplier's own price rule, else the account set's), the amounts and
// tax that follow from quantity, price, discount factor and tax rate in both tax modes, the price
// worked back from a typed amount, the second unit, and the stock warning on leaving the
// quantity.
//
// What it keeps true:
// - Amounts are rounded half away from zero to SumDeci, prices to PriceDeci, quantities to
//   QuantDeci; a discount factor of 0 means no discount, never a free line.
// - Nothing here refuses a value: empty fields count as 0. Codes reach SQL only as bound values.

#include <QString>

namespace core {
struct TAcctSettings;
}
namespace db {
class Connection;
}

namespace bills {

struct ReturnLineAmounts {
    double Quantity = 0;
    double Price = 0;
    double Rebate = 0;  // discount factor: 0 none, 0.9 ten percent off
    double TaxRate = 0; // a fraction: 0.17
    double Sums = 0;    // the amount, tax included
    double TaxSums = 0; // the tax within the amount
};

// Sums and TaxSums from quantity, price, discount factor and tax rate.
void ComputeReturnAmounts(ReturnLineAmounts& line, const core::TAcctSettings& settings);
// The price worked back from a typed amount; false, and nothing changed, without a quantity.
bool ReturnPriceFromAmount(ReturnLineAmounts& line, const core::TAcctSettings& settings);

struct ReturnDefaultPrice {
    bool HasPrice = false; // false: the rule names no price and the line keeps its own
    double Price = 0;
    double Rebate = 0;
};

// The supplier's SelInPrice with InPricexs unless it is "无" (or the supplier is unknown), then
// the set's.
ReturnDefaultPrice DefaultReturnPrice(db::Connection& connection, const QString& supplier, const QString& goodsId,
                                      const core::TAcctSettings& settings);

// The warning shown on leaving the quantity of a line, empty when the stock covers it.
// `hasStock`/`stockQty`: the stock row of the goods in the header storage; `storedQty`: what the
// stored line of an edited bill already took out (0 for a new bill or line).
QString ReturnStockWarning(const QString& goodsId, double quantity, bool hasStock, double stockQty, double storedQty,
                           bool editing, const core::TAcctSettings& settings);

// GoodsId + " 库存数量不足!" + line break + "库存为:" + stock + ",少了" + shortfall.
QString StockShortText(const QString& goodsId, double stockQty, double shortfall);

} // namespace bills
