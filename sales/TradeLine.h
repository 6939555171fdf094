#pragma once
// The arithmetic of one trade-bill line (sales bill, sales return, purchase and sales orders):
// the amount and the tax in it from quantity, price, discount factor and tax rate, the price
// worked back from an amount, and the second-unit quantity; and the default sales price of a
// goods item for a client. Shared by every trade bill so they all compute a line alike.
//
// What it keeps true:
// - A discount factor (Rebate) of 0 means no discount, never a zero amount.
// - Amounts are rounded half away from zero to SumDeci, prices to PriceDeci, quantities to
//   QuantDeci; the tax of a line is always taken from its discounted amount.
// - The default price reads the client row, its price memory and the goods row through bound
//   values only, and changes nothing in the database.

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace sales {

struct LineAmounts {
    double Sums = 0;    // amount including tax
    double TaxSums = 0; // tax contained in it
};

struct TradeLineMath {
    bool TaxInPrice = false; // AcctSettings.IfTaxPrice
    int SumDeci = 2;
    int PriceDeci = 2;
    int QuantDeci = 2;

    // The settings of the session.
    static TradeLineMath FromSession();

    LineAmounts Amounts(double quantity, double price, double rebate, double taxRate) const;
    // The price that gives `sums` for the quantity; nothing when the quantity is 0.
    std::optional<double> PriceFromAmount(double sums, double quantity, double rebate, double taxRate) const;
    // Second-unit quantity of a quantity; nothing when the ratio is 0.
    std::optional<double> QtyUnitOf(double quantity, double qtyRate) const;
    double QuantityOfQtyUnit(double qtyUnit, double qtyRate) const;
};

// What the default-price rule puts on a new line.
struct DefaultPrice {
    std::optional<double> Price; // nothing: the line keeps its price
    double Rebate = 0;
    double TaxRate = 0;
};

// The price rules a client or the settings may name.
inline const QString LastSalePriceRule = QStringLiteral("上次销售价");
inline const QString NoClientRule = QStringLiteral("无");

// The default price of `goodsId` for the client (empty: none chosen): the client's own rule and
// percentage unless the client says "无", then the settings' rule; the tax rate of the settings;
// a whole-bill discount above 0 (percent as typed) overrides the rule's discount.
DefaultPrice SalesDefaultPrice(db::Connection& connection, const QString& clientId, const QString& goodsId,
                               double wholeBillDiscount);

} // namespace sales
