#pragma once
// The reference prices of the goods (the defaults of bill lines) and their two changes: the five
// prices of one item, and a batch that sets prices of every item of the price list's filter to
// another of its prices times a factor. Each change is one statement, so it is written whole or
// not at all; every value is bound.
//
// What it keeps true:
// - A batch rounds inside the statement with the engine's rounding of halves to the even
//   neighbour (RoundEven), to the account's price decimals; an empty base price stays empty.
// - Every target of a batch reads the prices as they stood before the statement, also where one
//   row's base is another row's target.
// - The filter is the one of the price list's last "查询": none, or one of code contains, name
//   contains, category key begins with.

#include "platform/db/Condition.h"

#include <QList>
#include <QString>

#include <array>

namespace db
{
class Query;
}

namespace framework
{

inline constexpr int GoodsPriceCount = 5;

// The price columns in their fixed order: InPrice, SinglePrice, BatchPrice, SalePrice1, SalePrice2.
QString GoodsPriceColumn(int index);
// "进货参考价" ... as the price list titles them.
QString GoodsPriceTitle(int index);
// "进货价=" ... as the change dialogs label their rows.
QString GoodsPriceLabel(int index);
// "进货价" ... as the batch dialog's base lists offer them.
QString GoodsPriceBaseItem(int index);

struct PriceListFilter {
    enum class Kind { None, Code, Name, Category };
    Kind kind = Kind::None;
    QString value; // the text, or the category key

    // "查询": the code box when it holds text, else the name box, else the category box's key
    // when the box holds text (typed by hand it has no key, and the filter then keeps every
    // item that has a category), else no filter.
    static PriceListFilter fromBoxes(const QString& code, const QString& name, const QString& categoryText,
                                     const QString& categoryKey);
    // On the columns of Goods; empty for no filter.
    db::Condition condition() const;
};

struct BatchPriceRow {
    int target = 0; // price index written
    int base = 0;   // price index read
    double factor = 1;
};

// Writes the five prices of one goods item; returns the rows changed (0 when the code is gone).
int ChangeSinglePrices(db::Query& command, const QString& goodsId, const std::array<double, GoodsPriceCount>& prices);
// One update of every goods item of the filter; nothing is written without rows. Returns the rows
// changed.
int ChangeBatchPrices(db::Query& command, const QList<BatchPriceRow>& rows, const PriceListFilter& filter,
                      int priceDecimals);

} // namespace framework
