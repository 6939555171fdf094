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

#include "platform/db/DataSet.h"
#include "sales/TradeLine.h"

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

// Binds a trade bill's line fields to its window's handlers: `amount` for Quantity, Price,
// Rebate and TaxRate, `sums` for Sums, `qtyUnit` for QtyUnit and `storage` for StorageNo and
// StorageName.
template <typename W>
void BindTradeLineHandlers(db::DataSet& lines, W* window, void (W::*amount)(db::Field&, const QString&),
                           void (W::*sums)(db::Field&, const QString&), void (W::*qtyUnit)(db::Field&, const QString&),
                           void (W::*storage)(db::Field&, const QString&))
{
    auto bind = [&lines, window](const char* name, void (W::*handler)(db::Field&, const QString&)) {
        if (db::Field* f = lines.findField(QString::fromLatin1(name)))
            f->onSetText = [window, handler](db::Field& field, const QString& text) { (window->*handler)(field, text); };
    };
    for (const char* name : {"Quantity", "Price", "Rebate", "TaxRate"}) bind(name, amount);
    bind("Sums", sums);
    bind("QtyUnit", qtyUnit);
    bind("StorageNo", storage);
    bind("StorageName", storage);
}

} // namespace sales
