/*
 * Writes opening stock into FirstStock and into the GoodsStock row of the same pair. applyOpening
 * holds the arithmetic for a new or changed opening and serves both the single entry and the
 * batch; RemoveOpeningFromStock is its counterpart. Only SaveOpeningBatch opens a transaction and
 * writes FirstStock; the two single-entry functions touch GoodsStock alone and leave both to their
 * caller.
 */
#include "stock/count/FirstStockRules.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "stock/StockReader.h"

namespace stock {

namespace {

double settled(int decimals, double v)
{
    return core::RoundHalfAway(decimals, v);
}

// `row` is the pair's stock row as it stands.
void applyOpening(db::Connection& c, const OpeningLine& l, const StockRow& row)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    db::Params p{{QStringLiteral(":g"), l.GoodsId}, {QStringLiteral(":s"), l.StorageNo}, {QStringLiteral(":fq"), l.Quantity},
                 {QStringLiteral(":fp"), l.Price},  {QStringLiteral(":fs"), l.Sums}};
    if (!row.exists) {
        // With no row yet, the opening is also the current stock, so the same three values fill
        // both sets of columns.
        c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, "
                                 "FirstPrice, FirstSum) VALUES (:g, :s, :fq, :fp, :fs, :fq, :fp, :fs)"),
                  p);
        return;
    }
    // Swaps the old opening for the new one and keeps the movements: opening 10, now 7 in stock,
    // new opening 12 gives 12 - 10 + 7 = 9.
    const double qty = settled(s.QuantDeci, l.Quantity - row.firstQty + row.quantity);
    const double costSum = settled(s.SumDeci, l.Sums - row.firstSum + row.costSum);
    // The price follows from the new totals, not from the line: a cost sum of 18 over 9 units
    // gives 2. The line's price counts only when the quantity comes out at 0.
    const double costPrice = qty != 0 ? settled(s.PriceDeci, costSum / qty) : l.Price;
    // Added only now because the insert above has no such parameters.
    p << std::pair{QStringLiteral(":q"), QVariant(qty)} << std::pair{QStringLiteral(":p"), QVariant(costPrice)}
      << std::pair{QStringLiteral(":c"), QVariant(costSum)};
    c.execute(QStringLiteral("UPDATE GoodsStock SET Quantity = :q, CostPrice = :p, CostSum = :c, FirstQty = :fq, "
                             "FirstPrice = :fp, FirstSum = :fs WHERE GoodsId = :g AND StorageNo = :s"),
              p);
}

} // namespace

void ApplyOpeningToStock(db::Connection& c, const OpeningLine& l)
{
    applyOpening(c, l, ReadStockRow(c, l.GoodsId, l.StorageNo));
}

void RemoveOpeningFromStock(db::Connection& c, const QString& goods, const QString& storage)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    const StockRow row = ReadStockRow(c, goods, storage);
    if (!row.exists) return;
    // The row stays, with its opening columns cleared, and may go negative: 9 in stock with an
    // opening of 12 leaves -3.
    const double qty = settled(s.QuantDeci, row.quantity - row.firstQty);
    const double costSum = settled(s.SumDeci, row.costSum - row.firstSum);
    // An empty stock keeps the cost price it has.
    const QString price = qty != 0 ? QStringLiteral(":p") : QStringLiteral("CostPrice");
    // %1 takes either a placeholder or a column name, both fixed texts, so no entered value gets
    // into the SQL text.
    c.execute(QStringLiteral("UPDATE GoodsStock SET Quantity = :q, CostSum = :c, CostPrice = %1, FirstQty = 0, "
                             "FirstPrice = 0, FirstSum = 0 WHERE GoodsId = :g AND StorageNo = :s")
                  .arg(price),
              {{QStringLiteral(":q"), qty},
               {QStringLiteral(":c"), costSum},
               {QStringLiteral(":p"), qty != 0 ? settled(s.PriceDeci, costSum / qty) : 0.0},
               {QStringLiteral(":g"), goods},
               {QStringLiteral(":s"), storage}});
}

bool SaveOpeningBatch(db::Connection& c, const QList<OpeningLine>& lines, const QString& headerStorage,
                      const QString& remark, bool overwrite)
{
    // A copy, so that the header storage can be filled in once and both loops below work on the
    // same pairs.
    QList<OpeningLine> posted = lines;
    for (OpeningLine& l : posted)
        if (l.StorageNo.isEmpty()) l.StorageNo = headerStorage;
    try {
        // Declared inside the try, so the transaction object is gone before the catch shows its
        // message and waits for the user.
        db::Transaction tx(c);
        // Stock first, then the entries; a pair entered twice keeps its first line unless overwritten.
        for (const OpeningLine& l : posted) {
            // Read inside the loop so that a repeated pair sees the row its first line made. With
            // overwrite, 10 and then 4 give 4 - 10 + 10 = 4, not 14.
            const StockRow row = ReadStockRow(c, l.GoodsId, l.StorageNo);
            if (!row.exists || overwrite) applyOpening(c, l, row);
        }
        for (int i = 0; i < posted.size(); ++i) {
            const OpeningLine& l = posted[i];
            const db::Params p{{QStringLiteral(":g"), l.GoodsId}, {QStringLiteral(":s"), l.StorageNo},
                               {QStringLiteral(":q"), l.Quantity}, {QStringLiteral(":p"), l.Price},
                               {QStringLiteral(":m"), l.Sums},     {QStringLiteral(":r"), remark}};
            // Counted per line for the same reason: a second line for the pair finds the entry
            // just inserted and updates it or leaves it.
            const bool exists =
                c.scalar(QStringLiteral("SELECT count(*) FROM FirstStock WHERE GoodsId = :g AND StorageNo = :s"),
                         {{QStringLiteral(":g"), l.GoodsId}, {QStringLiteral(":s"), l.StorageNo}})
                    .toInt() > 0;
            if (!exists)
                c.execute(QStringLiteral("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Price, Sums, Remark) "
                                         "VALUES (:g, :s, :q, :p, :m, :r)"),
                          p);
            else if (overwrite)
                c.execute(QStringLiteral("UPDATE FirstStock SET Quantity = :q, Price = :p, Sums = :m, Remark = :r "
                                         "WHERE GoodsId = :g AND StorageNo = :s"),
                          p);
        }
        // One commit after both loops, so the stock rows and the entries take effect together.
        tx.commit();
        return true;
    } catch (const std::exception&) {
        // The exception's own text is dropped; the caller learns of the failure only through the
        // false result.
        core::ShowInfo(QStringLiteral("存盘失败！"));
        return false;
    }
}

} // namespace stock
