/*
 * Fills the book tables with plain SQL, without the bill rules, so a test can choose the exact
 * figures of a stock and its ledger. InstallLedgerBase comes first with the goods and storages,
 * then Opening, then Post, and SettleStock last. Post writes the ledger and leaves GoodsStock
 * alone, so the stock row is out of date until SettleStock rebuilds it from the opening and the
 * ledger. The helpers share no state but the database behind the connection.
 */
#include "tests/ledgers/stock/StockLedgerBooks.h"

#include <QHash>
#include <cmath>

namespace test {

void InstallLedgerBase(db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO Goods (Id, Name, Model, Standard, Unit, SortCode, LastInPrice, BatchPrice) VALUES "
                             "('A', '螺丝', 'M4', '10mm', '个', '0001', 9.5, 1.005), "
                             "('B', '螺母', 'M6', '', '个', '000101', 2, 0)"));
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('S1', '一号仓'), ('S2', '二号仓')"));
}

void Opening(db::Connection& c, const QString& goods, const QString& storage, double qty, double sums)
{
    // The price is the amount per unit to two decimals: 50 over 10 gives 5. A zero quantity gives
    // price 0 instead of a division by zero, so an amount without quantity can be booked.
    c.execute(QStringLiteral("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Price, Sums) VALUES (:g, :s, :q, :p, :m)"),
              {{":g", goods}, {":s", storage}, {":q", qty}, {":p", qty != 0 ? std::round(sums / qty * 100) / 100 : 0}, {":m", sums}});
    // A stock row that exists is left as it is, opening included, so Opening has to run before
    // SettleStock creates the row of the same pair.
    c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostSum, FirstQty, FirstSum, LastInPrice) "
                             "VALUES (:g, :s, :q, :m, :q, :m, 9.5) ON CONFLICT (GoodsId, StorageNo) DO NOTHING"),
              {{":g", goods}, {":s", storage}, {":q", qty}, {":m", sums}});
}

QString LineTable(const QString& opType)
{
    static const QHash<QString, QString> tables = {
        {QStringLiteral("销售出仓"), QStringLiteral("DetailGsO")},    {QStringLiteral("销售退货"), QStringLiteral("DetailGsOutT")},
        {QStringLiteral("调拨出仓"), QStringLiteral("DetailGsM")},    {QStringLiteral("领料出仓"), QStringLiteral("DetailMatOut")},
        {QStringLiteral("退料入仓"), QStringLiteral("DetailMatIn")},  {QStringLiteral("其他出仓"), QStringLiteral("DetailOtherOut")},
        {QStringLiteral("组拆出仓"), QStringLiteral("DetailComb1")},  {QStringLiteral("其他入仓"), QStringLiteral("DetailOtherIn")},
        {QStringLiteral("调整库存"), QStringLiteral("DetailGsC")},    {QStringLiteral("进货入仓"), QStringLiteral("DetailGsIn")},
    };
    // A type outside the table gives an empty string, which Post takes as no bill line to write.
    return tables.value(opType);
}

QString Post(db::Connection& c, const Move& m, const QString& goods, const QString& storage)
{
    // Numbered by the ledger rows already there: T0001, then T0002. Deleting ledger rows between
    // two calls could repeat a number.
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM GsInOutDlt")).toLongLong() + 1;
    const QString bill = QStringLiteral("T%1").arg(n, 4, 10, QChar(u'0'));
    const QString op = QString::fromUtf8(m.opType);
    c.execute(QStringLiteral("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InCostSum, "
                             "OutQty, OutPrice, OutCostSum, ItemIndex) VALUES (:d, :b, :o, :g, :s, :iq, :ip, :ic, :oq, 0, :oc, 1)"),
              {{":d", QString::fromLatin1(m.date)}, {":b", bill}, {":o", op}, {":g", goods}, {":s", storage},
               {":iq", m.inQty}, {":ip", m.inPrice}, {":ic", m.inCost}, {":oq", m.outQty}, {":oc", m.outCost}});
    const QString table = LineTable(op);
    // The table name is put into the text because an SQL parameter can stand for a value but not
    // for a name.
    if (!table.isEmpty())
        c.execute(QStringLiteral("INSERT INTO %1 (BillNo, ItemIndex, GoodsId) VALUES (:b, 1, :g)").arg(table),
                  {{":b", bill}, {":g", goods}});
    return bill;
}

void SettleStock(db::Connection& c, const QString& goods, const QString& storage)
{
    // Gives a pair without an opening a row to update; its missing opening counts as zero below.
    c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, LastInPrice) VALUES (:g, :s, 9.5) "
                             "ON CONFLICT (GoodsId, StorageNo) DO NOTHING"),
              {{":g", goods}, {":s", storage}});
    // Computed afresh as opening plus in minus out, so a repeated call gives the same figures. An
    // opening of 10 for 50 and a sale of 2 at cost 10 leave 8 for 40.
    c.execute(QStringLiteral(
                  "UPDATE GoodsStock SET Quantity = COALESCE(FirstQty, 0) + (SELECT COALESCE(SUM(COALESCE(InQty, 0) - "
                  "COALESCE(OutQty, 0)), 0) FROM GsInOutDlt l WHERE l.GoodsId = GoodsStock.GoodsId AND l.StorageNo = "
                  "GoodsStock.StorageNo), CostSum = COALESCE(FirstSum, 0) + (SELECT COALESCE(SUM(COALESCE(InCostSum, 0) - "
                  "COALESCE(OutCostSum, 0)), 0) FROM GsInOutDlt l WHERE l.GoodsId = GoodsStock.GoodsId AND l.StorageNo = "
                  "GoodsStock.StorageNo) WHERE GoodsId = :g AND StorageNo = :s"),
              {{":g", goods}, {":s", storage}});
}

} // namespace test
