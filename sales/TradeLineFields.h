#pragma once
// The entry rules of a trade bill's line fields, shared by the sales bill and the sales return:
// what typing a quantity, price, discount factor or tax rate, an amount or a second-unit quantity
// does to the line under the cursor, and how a default price lands on a new line. They work on
// the line record set alone, so every trade bill computes a line alike.
//
// What it keeps true:
// - An empty quantity, price, discount factor or tax rate counts as 0 once typed; the amount and
//   its tax always follow TradeLineMath for the session's settings.
// - A typed amount sets the price only on a line with a quantity; its tax is left as it was.

#include "sales/TradeLine.h"

namespace db {
class DataSet;
class Field;
} // namespace db

namespace sales {

// The amount and tax of the current line from its quantity, price, discount factor and tax rate;
// with `quantityEntered` also its second-unit quantity.
void RecomputeTradeLine(db::DataSet& lines, bool quantityEntered);
// Quantity, Price, Rebate or TaxRate typed: the text stored, then the line recomputed.
void TradeAmountFieldSetText(db::Field& field, const QString& text);
// Sums typed: the price worked back from it.
void TradeSumsSetText(db::Field& field, const QString& text);
// QtyUnit typed: the quantity from the second unit, then as if that quantity had been typed.
void TradeQtyUnitSetText(db::Field& field, const QString& text);
// The default price, discount factor and tax rate on the current line, its cost price cleared and
// the header storage as its storage.
void PutDefaultPrice(db::DataSet& lines, const DefaultPrice& price, const QString& storageNo,
                     const QString& storageName);

} // namespace sales
