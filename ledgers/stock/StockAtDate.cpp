/*
 * Binds a period to the saved stock queries and reads one item's opening and closing from the
 * first result row. The single-item read and the totals both take their dates from
 * StockPeriodParams, so their period limits agree.
 */
#include "ledgers/stock/StockAtDate.h"

#include "platform/db/Connection.h"
#include "platform/db/Functions.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace ledgers {

db::Params StockPeriodParams(const QDate& from, const QDate& to)
{
    // For a period from the 1st to the 30th, :AfterEnd is the 1st of the next month.
    return {{QStringLiteral(":StartDate"), from}, {QStringLiteral(":AfterEnd"), to.addDays(1)}};
}

StockBalance StockOverPeriod(db::Connection& connection, const QString& goods, const QString& storage,
                             const QDate& from, const QDate& to)
{
    // One test picks the query and decides whether :StoragePara is bound, so the two cannot
    // disagree.
    const bool one = !storage.isEmpty();
    db::Statement st(connection, db::Query::savedQuerySql(connection, one ? QStringLiteral("QueryStock1")
                                                                          : QStringLiteral("QueryStock2")));
    st.bindAll(StockPeriodParams(from, to));
    st.bind(QStringLiteral(":GoodsPara"), goods);
    if (one) st.bind(QStringLiteral(":StoragePara"), storage);
    StockBalance b;
    // Without a row the balance keeps its initial zeros.
    if (!st.step()) return b;
    b.firstQty = db::roundHalfEven(st.value(0).toDouble(), 4);
    b.firstSum = db::roundHalfEven(st.value(1).toDouble(), 4);
    b.stkQty = db::roundHalfEven(st.value(2).toDouble(), 4);
    b.stkSum = db::roundHalfEven(st.value(3).toDouble(), 4);
    return b;
}

QString StockTotalQuery(const QString& storage)
{
    return storage.isEmpty() ? QStringLiteral("StkStockTotal") : QStringLiteral("StkStockTotal1");
}

db::Params StockTotalParams(const QString& storage, const QDate& from, const QDate& to)
{
    db::Params p = StockPeriodParams(from, to);
    // Uses the same test as StockTotalQuery, so both must be given the same storage.
    if (!storage.isEmpty()) p.append({QStringLiteral(":StoragePara"), storage});
    return p;
}

} // namespace ledgers
