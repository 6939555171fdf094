/*
 * Turns the contents of the alert condition boxes into SQL text with bound parameters; it runs
 * nothing itself. BuildAlertStatement picks one of three builders by kind, the two stock limits
 * sharing one. Each builder writes its SELECT, joins the tests of the filled-in boxes, lets
 * appendWhere add them to text and parameters, and puts ORDER BY last. An empty Condition stands
 * for a box that tests nothing, so it can be joined without a special case.
 */
#include "ledgers/alerts/AlertLists.h"

#include <stdexcept>

namespace ledgers {

namespace {

using db::Condition;

// The goods edit: by code, the code its pick left or part of the name; by category, the category
// key its pick left.
Condition goodsCondition(const AlertConditions& c)
{
    if (c.goodsText.isEmpty()) return Condition();
    // A prefix match, so a category takes in its subcategories: the key 01 also finds goods under
    // 0102.
    if (c.byCategory) return Condition::startsWith(QStringLiteral("b.SortCode"), c.goodsId);
    Condition any = Condition::equals(QStringLiteral("a.GoodsId"), c.goodsText);
    // Added only when a pick left a code; typed text alone leaves goodsId empty, and testing for
    // an empty code would be pointless.
    if (!c.goodsId.isEmpty()) any = any || Condition::equals(QStringLiteral("a.GoodsId"), c.goodsId);
    return any || Condition::contains(QStringLiteral("a.GoodsName"), c.goodsText);
}

// A storage edit: the code its pick left, or the code or the name typed.
Condition storageCondition(const QString& prefix, const QString& text, const QString& id)
{
    if (text.isEmpty()) return Condition();
    // The prefix is "a." where QueryStock is joined under that alias and empty where it is queried
    // alone.
    Condition any = Condition::equals(prefix + QStringLiteral("StorageNo"), text) ||
                    Condition::equals(prefix + QStringLiteral("StorageName"), text);
    if (!id.isEmpty()) any = any || Condition::equals(prefix + QStringLiteral("StorageNo"), id);
    return any;
}

AlertStatement limitStatement(AlertKind kind, const AlertConditions& c)
{
    const bool shortage = kind == AlertKind::Shortage;
    const QString limit = shortage ? QStringLiteral("MinQuantity") : QStringLiteral("MaxQuantity");
    // How far the stock lies beyond the limit: a minimum of 10 with 4 in stock gives 6, a maximum
    // of 100 with 130 in stock gives 30. A missing limit counts as 0, so against the limit
    // overstock then lists any positive stock, shortage only negative stock.
    const QString over = shortage ? QStringLiteral("COALESCE(b.MinQuantity, 0) - a.Quantity")
                                  : QStringLiteral("a.Quantity - COALESCE(b.MaxQuantity, 0)");
    AlertStatement s;
    s.sql = QStringLiteral("SELECT a.GoodsId AS GoodsId, a.GoodsName AS GoodsName, a.Unit AS Unit, a.Model AS Model, "
                           "a.Standard AS Standard, a.StorageNo AS StorageNo, a.StorageName AS StorageName, "
                           "a.Quantity AS StockQty, COALESCE(b.%1, 0) AS %1, %2 AS OverQty "
                           "FROM QueryStock a LEFT JOIN Goods b ON b.Id = a.GoodsId")
                .arg(limit, over);
    Condition where = goodsCondition(c) && storageCondition(QStringLiteral("a."), c.storageText, c.storageId);
    // With a fixed quantity the stock itself is compared, for instance below 20, but OverQty still
    // measures against the goods' own limit and may be negative.
    if (c.againstLimit)
        where &= Condition(over + QStringLiteral(" > 0"));
    else
        where &= Condition::compare(QStringLiteral("a.Quantity"), shortage ? QStringLiteral("<") : QStringLiteral(">"),
                                    c.quantity);
    Condition::appendWhere(&s.sql, &s.params, where);
    // Id settles the order of rows that share goods and storage.
    s.sql += QStringLiteral(" ORDER BY a.GoodsId, a.StorageNo, a.Id");
    return s;
}

AlertStatement costStatement(const AlertConditions& c)
{
    // A cost of 15 against a last price of 10 gives 0.5. NULLIF keeps the division from failing on
    // 0 even if the database evaluates it ahead of the CASE test.
    const QString rate = QStringLiteral("CASE WHEN LastInPrice = 0 THEN 0 "
                                        "ELSE RoundEven((CostPrice - LastInPrice) / NULLIF(LastInPrice, 0), 4) END");
    AlertStatement s;
    s.sql = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Model, Standard, StorageNo, StorageName, "
                           "Quantity AS StockQty, CostPrice, CostSum, LastInPrice, "
                           "CostPrice - LastInPrice AS DecPrice, %1 AS DecRate, "
                           "CostSum - LastInPrice * Quantity AS DecSum, Factory FROM QueryStock")
                .arg(rate);
    // The expression is repeated because a WHERE cannot use the alias DecRate. The limit is
    // entered in percent: 50 becomes 0.5, and the test is strict, so a rate of exactly 0.5 is not
    // listed while 0.5001 is.
    const Condition where = storageCondition(QString(), c.costStorageText, c.costStorageId) &&
                            Condition(rate + QStringLiteral(" > ?"), {c.ratePercent / 100.0});
    Condition::appendWhere(&s.sql, &s.params, where);
    s.sql += QStringLiteral(" ORDER BY GoodsId, StorageNo, Id");
    return s;
}

AlertStatement overdueStatement(const AlertConditions& c, int sumDecimals)
{
    // Used for both the column and the test, so they cannot disagree. With two decimals, 100 less
    // 99.999 paid leaves 0.001, which rounds to 0 and is not listed.
    const QString open = QStringLiteral("RoundEven(TotalSum - DecSum - PaySum, %1)").arg(sumDecimals);
    AlertStatement s;
    s.sql = QStringLiteral("SELECT BillNo, Dates, Name, TotalSum, DecSum, PaySum, %1 AS NotPaySum, Client "
                           "FROM QueryGetNot WHERE %1 > 0 AND Dates >= :StartDate AND Dates < :AfterEnd")
                .arg(open);
    // The end is exclusive and one day later, so entries with a time of day on the last date still
    // count: up to 31 March means before 1 April.
    s.params = {{QStringLiteral(":StartDate"), c.from}, {QStringLiteral(":AfterEnd"), c.to.addDays(1)}};
    Condition where;
    // A client takes precedence; the category is looked at only when the client edit is empty.
    if (!c.clientText.isEmpty()) {
        where = Condition::equals(QStringLiteral("Client"), c.clientText) ||
                Condition::equals(QStringLiteral("Name"), c.clientText);
        if (!c.clientId.isEmpty()) where = where || Condition::equals(QStringLiteral("Client"), c.clientId);
    } else if (!c.clientCategoryText.isEmpty()) {
        where = Condition::startsWith(QStringLiteral("SortCode"), c.clientCategory);
    }
    // The last argument is true because this statement already has a WHERE to extend.
    Condition::appendWhere(&s.sql, &s.params, where, true);
    s.sql += QStringLiteral(" ORDER BY Dates, BillNo, Client");
    return s;
}

} // namespace

const QList<AlertList>& AlertLists()
{
    static const QList<AlertList> lists = {
        {AlertKind::Shortage, QStringLiteral("SbtStock2"), QStringLiteral("库存缺货报警"), QStringLiteral("QryStkAlert2")},
        {AlertKind::Overstock, QStringLiteral("SbtStock1"), QStringLiteral("库存超储报警"), QStringLiteral("QryStkAlert1")},
        {AlertKind::CostDeviation, QStringLiteral("SbtStock3"), QStringLiteral("库存成本偏差报警"), QStringLiteral("QryStkCost")},
        {AlertKind::OverdueReceivables, QStringLiteral("SbtNotGet"), QStringLiteral("超期应收款"),
         QStringLiteral("QryGetLimitNot")},
    };
    return lists;
}

const AlertList& AlertListOf(AlertKind kind)
{
    // The reference returned points into the static list and stays valid. A kind without an entry
    // throws.
    for (const AlertList& l : AlertLists())
        if (l.kind == kind) return l;
    throw std::logic_error("unknown alert kind");
}

AlertStatement BuildAlertStatement(AlertKind kind, const AlertConditions& conditions, int sumDecimals)
{
    // A new kind needs a case here as well as an entry in AlertLists. Leaving out a default lets
    // the compiler warn of a missing case, and the throw below catches values outside the enum.
    switch (kind) {
    case AlertKind::Shortage:
    case AlertKind::Overstock: return limitStatement(kind, conditions);
    case AlertKind::CostDeviation: return costStatement(conditions);
    case AlertKind::OverdueReceivables: return overdueStatement(conditions, sumDecimals);
    }
    throw std::logic_error("unknown alert kind");
}

} // namespace ledgers
