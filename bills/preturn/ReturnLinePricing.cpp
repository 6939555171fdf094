/*
 * Prices one purchase-return line from plain values and reads the database only for the default
 * price. ComputeReturnAmounts goes from price to amount and ReturnPriceFromAmount goes back, so
 * the two must treat discount factor, tax rate and tax mode alike. The default price comes from a
 * rule name, a column or the supplier's last price, and a percentage. The stock functions only
 * build text, and an empty string means there is nothing to warn about.
 */
#include "bills/preturn/ReturnLinePricing.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"

namespace bills {

void ComputeReturnAmounts(ReturnLineAmounts& l, const core::TAcctSettings& s)
{
    double base = l.Price * l.Quantity;
    if (l.Rebate != 0) base *= l.Rebate;
    if (s.IfTaxPrice) {
        l.Sums = core::RoundHalfAway(s.SumDeci, base);
        // The price already holds the tax here, so the tax is taken out of the amount: 117 at rate
        // 0.17 gives 117 * 0.17 / 1.17 = 17.
        l.TaxSums = core::RoundHalfAway(s.SumDeci, base * l.TaxRate / (l.TaxRate + 1));
    } else if (l.TaxRate != 0) {
        // The price is net here, so the tax goes on top: 100 at rate 0.17 gives an amount of 117
        // and a tax of 17. Each is rounded from the unrounded base.
        l.Sums = core::RoundHalfAway(s.SumDeci, base * (l.TaxRate + 1));
        l.TaxSums = core::RoundHalfAway(s.SumDeci, base * l.TaxRate);
    } else {
        l.Sums = core::RoundHalfAway(s.SumDeci, base);
        l.TaxSums = 0;
    }
}

bool ReturnPriceFromAmount(ReturnLineAmounts& l, const core::TAcctSettings& s)
{
    if (l.Quantity == 0) return false;
    double divisor = l.Quantity;
    if (l.Rebate != 0) divisor *= l.Rebate;
    // Mirrors the net-price branch of ComputeReturnAmounts: an amount of 117 for 10 pieces at rate
    // 0.17 divides by 11.7 and gives a price of 10.
    if (!s.IfTaxPrice && l.TaxRate != 0) divisor *= l.TaxRate + 1;
    l.Price = core::RoundHalfAway(s.PriceDeci, l.Sums / divisor);
    return true;
}

ReturnDefaultPrice DefaultReturnPrice(db::Connection& c, const QString& supplier, const QString& goodsId,
                                      const core::TAcctSettings& s)
{
    QString choice = s.SelInPrice;
    double percent = s.InPricexs;
    {
        db::Statement st(c, QStringLiteral("SELECT SelInPrice, InPricexs FROM Client WHERE Id = :id"));
        st.bind(QStringLiteral(":id"), supplier);
        if (st.step() && st.value(0).toString() != QStringLiteral("无")) {
            choice = st.value(0).toString();
            percent = st.value(1).toDouble();
        }
    }
    ReturnDefaultPrice out;
    auto goodsPrice = [&](const char* column) {
        return c.scalar(QStringLiteral("SELECT %1 FROM Goods WHERE Id = :g").arg(QString::fromLatin1(column)),
                        {{QStringLiteral(":g"), goodsId}})
            .toDouble();
    };
    auto priced = [&](double price) {
        out.HasPrice = true;
        // The percentage is in whole percent: a price of 20 at 90 becomes 18.
        out.Price = core::RoundHalfAway(s.PriceDeci, price * percent / 100);
    };
    if (choice == QStringLiteral("上次进货价")) {
        db::Statement st(c, QStringLiteral("SELECT Price, Rebate FROM SupplierPrice WHERE Goodsid = :g AND Supplier = :c "
                                           "ORDER BY Id DESC LIMIT 1"));
        st.bind(QStringLiteral(":g"), goodsId);
        st.bind(QStringLiteral(":c"), supplier);
        if (st.step()) {
            priced(st.value(0).toDouble());
            out.Rebate = st.value(1).toDouble();
        } else {
            // Without an earlier price from this supplier the goods' InPrice stands in, with the
            // same percentage, and Rebate stays 0.
            priced(goodsPrice("InPrice"));
        }
        return out;
    }
    static const struct {
        const char* choice;
        const char* column;
    } columns[] = {{"零售参考价", "SinglePrice"}, {"批发参考价", "BatchPrice"}, {"销售参考价1", "SalePrice1"},
                   {"销售参考价2", "SalePrice2"}, {"进货参考价", "InPrice"}};
    // A rule name that matches no row leaves HasPrice false.
    for (const auto& col : columns)
        if (choice == QString::fromUtf8(col.choice)) priced(goodsPrice(col.column));
    return out;
}

QString StockShortText(const QString& goodsId, double stockQty, double shortfall)
{
    return goodsId + QStringLiteral(" 库存数量不足!\n库存为:") + sys::floatToStr(stockQty) + QStringLiteral(",少了") +
           sys::floatToStr(shortfall);
}

QString ReturnStockWarning(const QString& goodsId, double quantity, bool hasStock, double stockQty, double storedQty,
                           bool editing, const core::TAcctSettings& s)
{
    if (editing) {
        const double stock = hasStock ? stockQty : 0;
        if (quantity > stock + storedQty) return StockShortText(goodsId, stock, quantity - stock - storedQty);
        return QString();
    }
    if (!hasStock)
        return goodsId + (s.IfExcess ? QStringLiteral(" 库存数量为零!") : QStringLiteral(" 没有库存数量!"));
    if (stockQty < quantity) return StockShortText(goodsId, stockQty, quantity - stockQty);
    return QString();
}

} // namespace bills
