/*
 * Posts a cost-price adjustment line by line and takes it back. WriteLine compares the line's
 * amount with what the stock cost before, rewrites the stock row's price and cost sum, stores the
 * difference in the line and posts it to the goods ledger. ReverseLine works from that stored
 * line: it deletes the ledger row and subtracts the difference. Each line reads its stock row
 * afresh, so two lines on one pair build on each other.
 */
#include "stock/count/ChgPriceRules.h"

#include "bills/posting/ExportStock.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "stock/LineColumns.h"
#include "stock/StockReader.h"

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::TVLExportStock;

namespace {

// The price ReverseLine restores. WriteLine does not set it, so the line must bring it along.
const QString kPrice1 = QStringLiteral("Price1");

// `exists` must come from a read of the same pair, as it alone chooses between update and insert.
// The update leaves Quantity untouched.
void writeCost(db::Connection& c, const QString& goods, const QString& storage, bool exists, double costPrice,
               double costSum)
{
    const db::Params p{{QStringLiteral(":g"), goods},
                       {QStringLiteral(":s"), storage},
                       {QStringLiteral(":p"), costPrice},
                       {QStringLiteral(":c"), costSum}};
    if (exists)
        c.execute(QStringLiteral("UPDATE GoodsStock SET CostPrice = :p, CostSum = :c WHERE GoodsId = :g AND StorageNo = :s"), p);
    else
        c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                                 "VALUES (:g, :s, 0, :p, :c)"),
                  p);
}

} // namespace

void ChgPriceRules::WriteMaster(BillWrite& w)
{
    BillRecord& m = w.Master;
    m.set(QStringLiteral("Dates"), db::dateToSql(Header.Dates));
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("Remark"), Header.Remark);
    m.set(QStringLiteral("TotalSum"), Header.TotalSum);
    m.set(QStringLiteral("Clerk"), Header.Clerk);
    m.set(QStringLiteral("Department"), Header.Department);
}

void ChgPriceRules::WriteLine(BillWrite& w, BillRecord& line)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    // Filled in before the storage is read below, so that the line itself carries the storage its
    // undo will look up.
    if (line.text(kStorageNo).isEmpty()) line.set(kStorageNo, Header.StorageNo);
    line.set(kItemIndex, w.LineNumber);
    const QString goods = line.text(kGoodsId);
    const QString storage = line.text(kStorageNo);
    const double qty = line.number(kQuantity);
    const double sums = line.number(kSums);
    // Goods without a stock row are valued as an empty row.
    const StockRow row = ReadStockRow(w.Connection, goods, storage);

    bills::GoodsLedgerEntry e;
    double revalued = 0;
    // Also true for goods without a stock row when the line's quantity is 0; the row is then
    // created at the line's price and amount.
    if (qty == row.quantity) {
        // The whole stock takes the new price.
        revalued = sums - row.costSum;
        e.Brief = QStringLiteral("调整【");
        writeCost(w.Connection, goods, storage, row.exists, line.number(kPrice), sums);
    } else {
        // Part of the stock is revalued: with 10 units at 2 costing 20, a line of 4 units for 12
        // replaces 8 by 12. The difference is 4, the cost sum 24, and the price 24 / 10 = 2.4 for
        // the whole stock.
        const double before = core::RoundHalfAway(s.SumDeci, qty * row.costPrice);
        revalued = sums - before;
        e.Brief = QStringLiteral("成本调价【");
        const double costSum = row.costSum - before + sums;
        const double costPrice = row.quantity != 0 ? core::RoundHalfAway(s.PriceDeci, costSum / row.quantity)
                                                   : line.number(kPrice);
        writeCost(w.Connection, goods, storage, row.exists, costPrice, costSum);
    }
    revalued = core::RoundHalfAway(s.SumDeci, revalued);
    // CostSum holds the difference, not the line's cost, because that is what ReverseLine
    // subtracts.
    line.set(kCostSum, revalued);
    // `row` was read before writeCost, so this is still the old price.
    line.set(kCostPrice, row.costPrice);

    e.OpType = QStringLiteral("成本调价");
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    e.Qty = 0;
    e.Price = 0;
    // The ledger's CostSum is the difference, while Sum below is the line's full amount.
    e.CostSum = revalued;
    e.Brief += line.text(QStringLiteral("GoodsName")) + QStringLiteral("】 仓库:") + Header.StorageName;
    e.ItemIndex = w.LineNumber;
    e.Sum = sums;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeIn, e);
}

void ChgPriceRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(kGoodsId);
    const QString storage = stored.text(kStorageNo);
    // Comes before the check for a stock row, so the ledger row goes even when the stock row no
    // longer exists. The line number tells apart two lines on the same pair.
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, storage, stored.value(kItemIndex).toInt());
    const StockRow row = ReadStockRow(w.Connection, goods, storage);
    if (!row.exists) return;
    const double costSum = core::RoundHalfAway(core::Session().AcctSettings.SumDeci, row.costSum - stored.number(kCostSum));
    // The old price comes back while the stock has not moved; otherwise the remaining cost is
    // spread over the stock, and an empty stock keeps the price it has.
    double costPrice = row.costPrice;
    // After the partial example (line of 4, stock of 10) the quantities differ, and (24 - 4) / 10
    // gives the old price 2 again.
    if (row.quantity == stored.number(kQuantity))
        costPrice = stored.number(kPrice1);
    else if (row.quantity != 0)
        costPrice = core::RoundHalfAway(core::Session().AcctSettings.PriceDeci, costSum / row.quantity);
    writeCost(w.Connection, goods, storage, true, costPrice, costSum);
}

QString ChgPriceQuantityRefusal(db::Connection& c, const QString& goods, const QString& storage, double quantity)
{
    // The sum turns a missing row into 0, and stock of 0 or below passes: with 5 in stock a
    // quantity of 6 is refused, with 0 in stock it is not.
    const double stock = c.scalar(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"),
                                  {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), storage}})
                             .toDouble();
    if (stock > 0 && stock < quantity)
        return goods + QStringLiteral(" 库存数量不足!\n库存为:") + sys::floatToStr(stock);
    return QString();
}

} // namespace stock
