/*
 * Turns the figures of one goods line into its amount and contained tax, and back from an amount
 * into a price, using no state but the tax mode and the decimals that For copies from the
 * settings.
 */
#include "bills/base/TradeLineMath.h"

#include "core/uFunction.h"

namespace bills {

namespace {

// An extended value rounded once: the product goes to a double first, as a value held in a
// field would, and RoundHalfAway then works in extended precision again.
double rounded(int decimals, long double value)
{
    return core::RoundHalfAway(decimals, static_cast<double>(value));
}

} // namespace

TradeLineMath TradeLineMath::FromSession()
{
    return For(core::Session().AcctSettings);
}

TradeLineMath TradeLineMath::For(const core::TAcctSettings& s)
{
    TradeLineMath m;
    m.TaxInPrice = s.IfTaxPrice;
    m.SumDeci = s.SumDeci;
    m.PriceDeci = s.PriceDeci;
    m.QuantDeci = s.QuantDeci;
    return m;
}

LineAmounts TradeLineMath::Amounts(double q, double p, double r, double t, double freight) const
{
    const long double goods = static_cast<long double>(p) * q;
    const long double base = goods * (r != 0 ? r : 1.0L);
    LineAmounts a;
    if (TaxInPrice) {
        // Price 11.3 × 10 at rate 0.13 with freight 5 gives Sums 113 + 5 = 118 and TaxSums 113 ×
        // 0.13 / 1.13 = 13. A rate of -1 would divide by zero, so it yields no tax.
        a.Sums = r != 0 ? rounded(SumDeci, base) + freight : rounded(SumDeci, goods + freight);
        a.TaxSums = t + 1.0L == 0 ? 0.0 : rounded(SumDeci, base * t / (t + 1.0L));
    } else if (t != 0) {
        // Price 10 × 10 at factor 0.9 and rate 0.13: the base is 90, the tax 11.7 and the amount
        // 101.7 before freight.
        a.Sums = rounded(SumDeci, base * (t + 1.0L)) + freight;
        a.TaxSums = rounded(SumDeci, base * t);
    } else {
        a.Sums = rounded(SumDeci, base) + freight;
        a.TaxSums = 0;
    }
    return a;
}

std::optional<double> TradeLineMath::PriceFromAmount(double s, double q, double r, double t,
                                                     double freight) const
{
    if (q == 0) return std::nullopt;
    long double divisor = static_cast<long double>(q) * (r != 0 ? r : 1.0L);
    // Divides by the same factors that Amounts multiplies by. A tax-inclusive price already holds
    // the tax, so there 118 less freight 5 over quantity 10 gives back 11.3 directly.
    if (!TaxInPrice && t != 0) divisor *= (t + 1.0L);
    if (divisor == 0) return std::nullopt;
    return rounded(PriceDeci, (static_cast<long double>(s) - freight) / divisor);
}

std::optional<double> TradeLineMath::QtyUnitOf(double quantity, double qtyRate) const
{
    if (qtyRate == 0) return std::nullopt;
    return rounded(QuantDeci, static_cast<long double>(quantity) / qtyRate);
}

double TradeLineMath::QuantityOfQtyUnit(double qtyUnit, double qtyRate) const
{
    return rounded(QuantDeci, static_cast<long double>(qtyRate) * qtyUnit);
}

} // namespace bills
