#pragma once
// The trade bills' share of a line (sales bill, sales return, purchase and sales orders): the
// line arithmetic every goods bill computes alike (TradeLineMath), and the default sales price
// of a goods item for a client.
//
// What it keeps true:
// - The default price reads the client row, its price memory and the goods row through bound
//   values only, and changes nothing in the database.

#include "bills/base/TradeLineMath.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace sales {

// The line arithmetic is the one every goods bill shares.
using bills::LineAmounts;
using bills::TradeLineMath;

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
