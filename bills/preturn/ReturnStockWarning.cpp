/*
 * Compares the quantity of a return line with the stock on hand and words the result, touching
 * neither database nor screen, so the caller supplies the figures and decides how to show the
 * text.
 */
#include "bills/preturn/ReturnStockWarning.h"

#include "core/uFunction.h"
#include "platform/sys/Format.h"

namespace bills {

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
        // What the stored line took out counts as available again: with stock 5 and 3 stored, 8
        // passes and 10 is short by 2.
        if (quantity > stock + storedQty) return StockShortText(goodsId, stock, quantity - stock - storedQty);
        return QString();
    }
    if (!hasStock)
        return goodsId + (s.IfExcess ? QStringLiteral(" 库存数量为零!") : QStringLiteral(" 没有库存数量!"));
    if (stockQty < quantity) return StockShortText(goodsId, stockQty, quantity - stockQty);
    return QString();
}

} // namespace bills
