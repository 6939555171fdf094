#include "sales/TradeLine.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace sales {

namespace {

// The Goods column a named price rule takes; empty for an unknown rule.
QString goodsPriceColumn(const QString& rule)
{
    static const struct {
        const char* rule;
        const char* column;
    } rules[] = {
        {"零售参考价", "SinglePrice"}, {"批发参考价", "BatchPrice"}, {"销售参考价1", "SalePrice1"},
        {"销售参考价2", "SalePrice2"}, {"进货参考价", "InPrice"},
    };
    for (const auto& r : rules)
        if (rule == QString::fromUtf8(r.rule)) return QString::fromLatin1(r.column);
    return QString();
}

double goodsPrice(db::Connection& c, const QString& column, const QString& goodsId)
{
    // The column comes from the fixed table above, never from stored or typed text.
    return c.scalar(QStringLiteral("SELECT %1 FROM Goods WHERE Id = :g").arg(column), {{QStringLiteral(":g"), goodsId}})
        .toDouble();
}

} // namespace

DefaultPrice SalesDefaultPrice(db::Connection& c, const QString& clientId, const QString& goodsId,
                               double wholeBillDiscount)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    QString rule;
    double percent = 0;
    {
        db::Statement st(c, QStringLiteral("SELECT SelPrice, OutPricexs FROM Client WHERE Id = :c"));
        st.bind(QStringLiteral(":c"), clientId);
        if (st.step()) {
            rule = st.value(0).toString();
            percent = st.value(1).toDouble();
        }
    }
    // A client row that does not exist reads as an empty rule of its own, which sets no price.
    if (rule == NoClientRule) {
        rule = s.SelPrice;
        percent = s.OutPricexs;
    }
    DefaultPrice d;
    if (rule == LastSalePriceRule) {
        db::Statement st(c, QStringLiteral("SELECT Price, Rebate FROM ClientPrice WHERE Goodsid = :g AND Client = :c "
                                           "ORDER BY Id LIMIT 1"));
        st.bind(QStringLiteral(":g"), goodsId);
        st.bind(QStringLiteral(":c"), clientId);
        if (st.step()) {
            d.Price = core::RoundHalfAway(s.PriceDeci, st.value(0).toDouble() * percent / 100.0);
            d.Rebate = st.value(1).toDouble();
        } else {
            d.Price = core::RoundHalfAway(s.PriceDeci, goodsPrice(c, QStringLiteral("SinglePrice"), goodsId) * percent / 100.0);
        }
    } else {
        const QString column = goodsPriceColumn(rule);
        if (!column.isEmpty()) d.Price = core::RoundHalfAway(s.PriceDeci, goodsPrice(c, column, goodsId) * percent / 100.0);
    }
    d.TaxRate = s.TaxRate;
    if (wholeBillDiscount > 0) d.Rebate = wholeBillDiscount / 100.0;
    return d;
}

} // namespace sales
