#include "ledgers/stock/GoodsLedger.h"

#include "ledgers/stock/StockAtDate.h"
#include "platform/db/Functions.h"
#include "platform/db/Statement.h"

namespace ledgers {

namespace {

const char* const kColumns = "OpType VARCHAR(200), Dates VARCHAR(20), BillNo VARCHAR(20), GoodsId VARCHAR(30), "
                             "GoodsName VARCHAR(100), InQty DOUBLE PRECISION, InSum DOUBLE PRECISION, "
                             "InPrice DOUBLE PRECISION, OutQty DOUBLE PRECISION, OutSum DOUBLE PRECISION, "
                             "OutPrice DOUBLE PRECISION, Brief VARCHAR(200), StkQty DOUBLE PRECISION, "
                             "StkSum DOUBLE PRECISION";

double fixed4(long double value)
{
    return db::roundHalfEven(double(value), 4);
}

} // namespace

GoodsLedgerTable::GoodsLedgerTable(db::Connection& connection)
    : m_table(connection, QStringLiteral("TempStockDlt"), QString::fromLatin1(kColumns))
{
}

QStringList GoodsLedgerTable::Columns()
{
    return {QStringLiteral("OpType"),  QStringLiteral("Dates"),  QStringLiteral("BillNo"),   QStringLiteral("GoodsId"),
            QStringLiteral("GoodsName"), QStringLiteral("InQty"), QStringLiteral("InSum"),  QStringLiteral("InPrice"),
            QStringLiteral("OutQty"),  QStringLiteral("OutSum"), QStringLiteral("OutPrice"), QStringLiteral("Brief"),
            QStringLiteral("StkQty"),  QStringLiteral("StkSum")};
}

QString GoodsLedgerTable::SelectSql() const
{
    return m_table.SelectSql(Columns().join(QStringLiteral(", ")));
}

void GoodsLedgerTable::FillGoodsLedger(const LedgerGoods& goods, const QString& storage, const QDate& from,
                                       const QDate& to)
{
    db::Connection& connection = m_table.connection();
    const StockBalance balance = StockOverPeriod(connection, goods.id, storage, from, to);

    QString sql = QStringLiteral("SELECT OpType, Dates, BillNo, GoodsId, GoodsName, InQty, InCostSum, OutQty, "
                                 "OutCostSum, InPrice, OutPrice, Brief FROM QueryInOutDlt WHERE GoodsId = :g");
    if (!storage.isEmpty()) sql += QStringLiteral(" AND StorageNo = :s");
    sql += QStringLiteral(" AND Dates >= :StartDate AND Dates < :AfterEnd ORDER BY Dates, Id");
    db::Statement moves(connection, sql);
    moves.bind(QStringLiteral(":g"), goods.id);
    if (!storage.isEmpty()) moves.bind(QStringLiteral(":s"), storage);
    moves.bindAll(StockPeriodParams(from, to));
    bool hasMove = moves.step();
    if (balance.firstQty == 0 && balance.stkQty == 0 && !hasMove) return;

    // Bound by position (Owner, Seq, then the columns in order): a name looked up for every
    // cell of a long ledger costs more than the row's insert.
    const QStringList columns = Columns();
    db::Statement insert(connection, m_table.InsertSql(columns));
    const QString& owner = m_table.owner();
    auto write = [&](std::initializer_list<QVariant> values) {
        insert.reset();
        insert.bind(1, owner);
        insert.bind(2, m_table.NextSeq());
        int at = 3;
        for (const QVariant& v : values) insert.bind(at++, v);
        insert.execute();
    };
    const QVariant none;
    write({goods.name + QStringLiteral(" /") + goods.id + QStringLiteral(" /") + goods.model + QStringLiteral(" /") +
               goods.standard,
           none, none, goods.id, none, none, none, none, none, none, none, none, none, none});
    write({QStringLiteral("期初结存"), none, none, goods.id, none, none, none, none, none, none, none, none,
           balance.firstQty, balance.firstSum});
    double qty = balance.firstQty;
    double sum = balance.firstSum;
    for (; hasMove; hasMove = moves.step()) {
        const double inQty = moves.value(5).toDouble();
        const double inSum = moves.value(6).toDouble();
        const double outQty = moves.value(7).toDouble();
        const double outSum = moves.value(8).toDouble();
        qty = fixed4((long double)inQty + qty - outQty);
        sum = fixed4((long double)inSum + sum - outSum);
        write({moves.value(0), moves.value(1), moves.value(2), moves.value(3), moves.value(4), inQty, inSum,
               moves.value(9), outQty, outSum, moves.value(10), moves.value(11), qty, sum});
    }
    write({QStringLiteral("期末结存"), none, none, goods.id, none, none, none, none, none, none, none, none,
           balance.stkQty, balance.stkSum});
}

} // namespace ledgers
