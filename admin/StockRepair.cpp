#include "admin/StockRepair.h"

#include "core/uFunction.h"
#include "platform/db/Functions.h"
#include "platform/db/KeyedUpdate.h"
#include "platform/db/Statement.h"

#include <QHash>

namespace admin {

namespace {

// Codes are compared as the tables' NOCASE columns compare them: ASCII letters without case.
QString foldedKey(const QVariant& goodsId, const QVariant& storageNo)
{
    QString key = goodsId.toString() + QChar(0x1f) + storageNo.toString();
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

struct Totals {
    qint64 quantity = 0; // in ten-thousandths, as the books' fixed-point amounts add up
    qint64 cost = 0;
};

// One grouped read of the opening stock and the ledger; each amount is taken to four decimals
// before it is added, so the totals are exact. Codes that differ only in case come as groups of
// their own and meet under their folded key.
QHash<QString, Totals> ledgerTotals(db::Connection& connection)
{
    QHash<QString, Totals> totals;
    db::Statement st(connection, QStringLiteral(
        "SELECT GoodsId, StorageNo, SUM(q), SUM(c) FROM ("
        " SELECT GoodsId, StorageNo, CAST(RoundEven(COALESCE(Quantity, 0) * 10000, 0) AS BIGINT) AS q,"
        "        CAST(RoundEven(COALESCE(Sums, 0) * 10000, 0) AS BIGINT) AS c FROM FirstStock"
        " UNION ALL"
        " SELECT GoodsId, StorageNo,"
        "        CAST(RoundEven(COALESCE(InQty, 0) * 10000, 0) AS BIGINT) - CAST(RoundEven(COALESCE(OutQty, 0) * 10000, 0) AS BIGINT),"
        "        CAST(RoundEven(COALESCE(InCostSum, 0) * 10000, 0) AS BIGINT) - CAST(RoundEven(COALESCE(OutCostSum, 0) * 10000, 0) AS BIGINT)"
        " FROM GsInOutDlt) AS moves"
        " GROUP BY GoodsId, StorageNo"));
    while (st.step()) {
        Totals& t = totals[foldedKey(st.value(0), st.value(1))];
        t.quantity += st.value(2).toLongLong();
        t.cost += st.value(3).toLongLong();
    }
    return totals;
}

// A set made before the index was unique has a plain index of the same name: it gives way to
// the unique one, so that the set ends up as the template would make it.
void keepUniqueStockIndex(db::Connection& connection)
{
    if (HasUniqueStockIndex(connection)) return;
    connection.execute(QStringLiteral("DROP INDEX IF EXISTS GoodsStock_Goods"));
    connection.execute(QStringLiteral("CREATE UNIQUE INDEX GoodsStock_Goods ON GoodsStock (GoodsId, StorageNo)"));
}

// Duplicate rows go a batch of keys per statement.
int removeRows(db::Connection& connection, const QVariantList& ids)
{
    constexpr qsizetype Batch = 500;
    int removed = 0;
    for (qsizetype from = 0; from < ids.size(); from += Batch) {
        const qsizetype n = std::min(Batch, ids.size() - from);
        db::Statement remove(connection, QStringLiteral("DELETE FROM GoodsStock WHERE Id IN (%1)")
                                             .arg(QStringList(n, QStringLiteral("?")).join(u',')));
        for (qsizetype i = 0; i < n; ++i) remove.bind(int(i) + 1, ids.at(from + i));
        removed += remove.execute();
    }
    return removed;
}

} // namespace

bool HasUniqueStockIndex(db::Connection& connection)
{
    for (const db::IndexInfo& index : connection.indexesOf(QStringLiteral("GoodsStock"))) {
        QStringList columns;
        for (const QString& c : index.columns) columns << c.toLower();
        if (index.unique && columns == QStringList{QStringLiteral("goodsid"), QStringLiteral("storageno")}) return true;
    }
    return false;
}

StockRepairCounts RebuildGoodsStock(db::Connection& connection, int priceDeci,
                                    const std::function<void()>& afterFirstPass)
{
    StockRepairCounts counts;
    db::Transaction tx(connection);
    const QHash<QString, Totals> totals = ledgerTotals(connection);

    struct StockRow {
        qint64 id;
        QString key;
    };
    std::vector<StockRow> rows;
    {
        db::Statement read(connection, QStringLiteral("SELECT Id, GoodsId, StorageNo FROM GoodsStock ORDER BY GoodsId, StorageNo, Id"));
        while (read.step()) rows.push_back({read.value(0).toLongLong(), foldedKey(read.value(1), read.value(2))});
    }
    // The rows' new values go a batch per statement: on a server each statement is a round trip.
    using Kind = db::KeyedUpdate::Kind;
    db::KeyedUpdate withPrice(connection, QStringLiteral("GoodsStock"), {QStringLiteral("Id"), Kind::Integer},
                              {{QStringLiteral("Quantity"), Kind::Real},
                               {QStringLiteral("CostSum"), Kind::Real},
                               {QStringLiteral("CostPrice"), Kind::Real}});
    db::KeyedUpdate withoutPrice(connection, QStringLiteral("GoodsStock"), {QStringLiteral("Id"), Kind::Integer},
                                 {{QStringLiteral("Quantity"), Kind::Real}, {QStringLiteral("CostSum"), Kind::Real}});
    QVariantList duplicates;
    QString last;
    bool first = true;
    for (const StockRow& row : rows) {
        if (!first && row.key == last) {
            duplicates << row.id;
            continue;
        }
        first = false;
        last = row.key;
        const Totals t = totals.value(row.key);
        const double quantity = double(t.quantity) / 10000.0;
        const double cost = double(t.cost) / 10000.0;
        if (t.quantity != 0)
            withPrice.add(row.id, {quantity, cost, db::roundHalfEven(double(t.cost) / double(t.quantity), priceDeci)});
        else
            withoutPrice.add(row.id, {quantity, cost});
        ++counts.rowsRebuilt;
    }
    counts.duplicatesRemoved = removeRows(connection, duplicates);
    withPrice.finish();
    withoutPrice.finish();
    keepUniqueStockIndex(connection);
    if (afterFirstPass) afterFirstPass();

    // Nothing left in stock: the last purchase price stands for the cost price.
    struct PriceRow {
        qint64 id;
        bool storedNull;
        double stored;
        double price;
    };
    std::vector<PriceRow> prices;
    {
        db::Statement read(connection, QStringLiteral(
            "SELECT s.Id, s.Quantity, s.CostPrice, COALESCE(g.LastInPrice, 0) FROM GoodsStock s"
            " LEFT JOIN Goods g ON g.Id = s.GoodsId ORDER BY s.GoodsId, s.StorageNo, s.Id"));
        while (read.step()) {
            const double stored = read.value(2).toDouble();
            const double price = read.value(1).toDouble() == 0 ? read.value(3).toDouble() : stored;
            prices.push_back({read.value(0).toLongLong(), read.isNull(2), stored, core::RoundHalfAway(priceDeci, price)});
        }
    }
    db::KeyedUpdate setPrice(connection, QStringLiteral("GoodsStock"), {QStringLiteral("Id"), Kind::Integer},
                             {{QStringLiteral("CostPrice"), Kind::Real}});
    for (const PriceRow& p : prices)
        if (p.storedNull || p.price != p.stored) setPrice.add(p.id, {p.price});
    setPrice.finish();
    tx.commit();
    return counts;
}

} // namespace admin
