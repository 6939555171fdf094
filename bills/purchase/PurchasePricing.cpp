/*
 * Prices purchase lines. The amount functions fetch the shared line arithmetic for the given
 * settings on every call and copy its results into or out of PurchaseLineAmounts, keeping no
 * state. DefaultPurchasePrice picks a rule and a percentage, turns the rule into a stored price
 * from SupplierPrice or a Goods column, and applies the percentage before rounding to the set's
 * price decimals.
 */
#include "bills/purchase/PurchasePricing.h"

#include "bills/base/TradeLineMath.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace bills {

namespace {

// The Goods column of each reference-price rule.
QString referencePriceColumn(const QString& rule)
{
    static const std::pair<const char*, const char*> rules[] = {
        {"零售参考价", "SinglePrice"}, {"批发参考价", "BatchPrice"}, {"销售参考价1", "SalePrice1"},
        {"销售参考价2", "SalePrice2"}, {"进货参考价", "InPrice"},
    };
    for (const auto& [name, column] : rules)
        if (rule == QString::fromUtf8(name)) return QString::fromLatin1(column);
    // An unlisted rule gives an empty name, which DefaultPurchasePrice takes as no price to offer.
    return QString();
}

} // namespace

void ComputeLineAmounts(PurchaseLineAmounts& l, const core::TAcctSettings& s)
{
    const LineAmounts a = TradeLineMath::For(s).Amounts(l.Quantity, l.Price, l.Rebate, l.TaxRate, l.ysFare);
    l.Sums = a.Sums;
    l.TaxSums = a.TaxSums;
}

bool PriceFromAmount(PurchaseLineAmounts& l, const core::TAcctSettings& s)
{
    const std::optional<double> price = TradeLineMath::For(s).PriceFromAmount(l.Sums, l.Quantity, l.Rebate, l.TaxRate, l.ysFare);
    if (!price) return false;
    l.Price = *price;
    return true;
}

double QuantityFromSecondUnit(double qtyUnit, double qtyRate, const core::TAcctSettings& s)
{
    return TradeLineMath::For(s).QuantityOfQtyUnit(qtyUnit, qtyRate);
}

double SecondUnitQuantity(double quantity, double qtyRate, const core::TAcctSettings& s)
{
    return TradeLineMath::For(s).QtyUnitOf(quantity, qtyRate).value_or(0.0);
}

PurchaseDefaultPrice DefaultPurchasePrice(db::Connection& c, const QString& supplier, const QString& goodsId,
                                          const core::TAcctSettings& s)
{
    QString rule = s.SelInPrice;
    double percent = s.InPricexs;
    {
        db::Statement st(c, QStringLiteral("SELECT SelInPrice, InPricexs FROM Client WHERE Id = :s"));
        st.bind(QStringLiteral(":s"), supplier);
        if (st.step()) {
            const QString own = st.value(0).toString().trimmed();
            // Rule and percentage change together: a supplier with its own rule uses its own
            // InPricexs, even when that is 0.
            if (!own.isEmpty() && own != QStringLiteral("无")) {
                rule = own;
                percent = st.value(1).toDouble();
            }
        }
    }
    auto goodsPrice = [&](const QString& column) {
        // A column name cannot be a bound value, so it is put into the text; callers pass only
        // names written in this code.
        return c.scalar(QStringLiteral("SELECT %1 FROM Goods WHERE Id = :g").arg(column), {{QStringLiteral(":g"), goodsId}})
            .toDouble();
    };
    PurchaseDefaultPrice out;
    if (rule == QStringLiteral("上次进货价")) {
        out.HasPrice = true;
        // The row with the lowest Id is taken as the last price.
        db::Statement st(c, QStringLiteral("SELECT Price, Rebate FROM SupplierPrice WHERE Goodsid = :g AND Supplier = :s "
                                           "ORDER BY Id LIMIT 1"));
        st.bind(QStringLiteral(":g"), goodsId);
        st.bind(QStringLiteral(":s"), supplier);
        if (st.step()) {
            // A stored price of 12.50 and a percentage of 90 give 12.50 * 90 / 100 = 11.25,
            // rounded to PriceDeci decimals.
            out.Price = core::RoundHalfAway(s.PriceDeci, st.value(0).toDouble() * percent / 100);
            out.Rebate = st.value(1).toDouble();
        } else {
            // Without a remembered price the goods' InPrice stands in, and the discount stays 0.
            out.Price = core::RoundHalfAway(s.PriceDeci, goodsPrice(QStringLiteral("InPrice")) * percent / 100);
        }
        return out;
    }
    const QString column = referencePriceColumn(rule);
    if (column.isEmpty()) return out;
    out.HasPrice = true;
    out.Price = core::RoundHalfAway(s.PriceDeci, goodsPrice(column) * percent / 100);
    return out;
}

} // namespace bills
