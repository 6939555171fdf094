#pragma once
// The stock warning of a purchase-return line when the clerk leaves its quantity, and the text
// of a shortfall that the warning and the checks before saving share. The warning never stops
// the entry; it only tells the clerk what the save will check.

#include <QString>

namespace core {
struct TAcctSettings;
}

namespace bills {

// The warning shown on leaving the quantity of a line, empty when the stock covers it.
// `hasStock`/`stockQty`: the stock row of the goods in the header storage; `storedQty`: what the
// stored line of an edited bill already took out (0 for a new bill or line).
QString ReturnStockWarning(const QString& goodsId, double quantity, bool hasStock, double stockQty, double storedQty,
                           bool editing, const core::TAcctSettings& settings);

// GoodsId + " 库存数量不足!" + line break + "库存为:" + stock + ",少了" + shortfall.
QString StockShortText(const QString& goodsId, double stockQty, double shortfall);

} // namespace bills
