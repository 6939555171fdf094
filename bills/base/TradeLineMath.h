#pragma once
// The arithmetic of one goods line, the same for every bill that prices its lines (purchase bill
// and purchase return, sales bill and sales return, the orders): the amount and the tax in it
// from quantity, price, discount factor, tax rate and freight, the price worked back from an
// amount, and the second-unit quantity. One routine, so that a line of the same figures costs
// the same cent on the purchase side as on the sales side.
//
// What it keeps true:
// - Products and sums are formed in extended precision and rounded once, half away from zero
//   (RoundHalfAway): amounts to SumDeci, prices to PriceDeci, quantities to QuantDeci. Half-cent
//   lines (30 × 3.85 at 13 % is 130.515) round as the extended product says, not as a chain of
//   doubles happens to fall.
// - A discount factor (Rebate) of 0 means no discount, never a zero amount; the tax of a line is
//   always taken from its discounted amount.
// - Freight is added to the rounded amount; only on a tax-inclusive line without a discount is it
//   rounded together with the goods amount. It never carries tax.

#include <optional>

namespace core {
struct TAcctSettings;
}

namespace bills {

struct LineAmounts {
    double Sums = 0;    // amount including tax and freight
    double TaxSums = 0; // tax contained in it
};

struct TradeLineMath {
    bool TaxInPrice = false; // AcctSettings.IfTaxPrice
    int SumDeci = 2;
    int PriceDeci = 2;
    int QuantDeci = 2;

    // The settings of the session, or of the settings given.
    static TradeLineMath FromSession();
    static TradeLineMath For(const core::TAcctSettings& settings);

    LineAmounts Amounts(double quantity, double price, double rebate, double taxRate,
                        double freight = 0) const;
    // The price that gives `sums` (freight included) for the quantity; nothing when the quantity
    // is 0.
    std::optional<double> PriceFromAmount(double sums, double quantity, double rebate,
                                          double taxRate, double freight = 0) const;
    // Second-unit quantity of a quantity; nothing when the ratio is 0.
    std::optional<double> QtyUnitOf(double quantity, double qtyRate) const;
    double QuantityOfQtyUnit(double qtyUnit, double qtyRate) const;
};

} // namespace bills
