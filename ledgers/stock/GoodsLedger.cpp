#include "ledgers/stock/GoodsLedger.h"

#include "ledgers/stock/StockAtDate.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace ledgers {

namespace {

const char* const kColumns = "OpType VARCHAR(200), Dates VARCHAR(20), BillNo VARCHAR(20), GoodsId VARCHAR(30), "
                             "GoodsName VARCHAR(100), InQty DOUBLE PRECISION, InSum DOUBLE PRECISION, "
                             "InPrice DOUBLE PRECISION, OutQty DOUBLE PRECISION, OutSum DOUBLE PRECISION, "
                             "OutPrice DOUBLE PRECISION, Brief VARCHAR(200), StkQty DOUBLE PRECISION, "
                             "StkSum DOUBLE PRECISION";

// The movements in the ledger's order: by date, then as they were posted.
const QString kMoveOrder = QStringLiteral("Dates, Id");
// Up to the row itself, counted in rows: the order is unique, and a frame of rows is summed as
// it goes where a range would be searched for its peers at every row.
const QString kUpToRow = QStringLiteral("ORDER BY Dates, Id ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW");

// Figures in units of 0.0001.
qint64 scaled(double fixed4)
{
    return qint64(std::llround(fixed4 * 10000));
}

// The running balance of `in` less `out` from the opening (in units of 0.0001), as long as every
// movement so far is a whole number of those units; otherwise NULL, and the rows are walked.
// Carried in whole units the sum is exact and each step's rounding changes nothing, so it is the
// row-by-row balance without a step per row.
QString fixedPointBalance(const QString& opening, const QString& in, const QString& out)
{
    const QString units = QStringLiteral("RoundEven(%1 * 10000, 0)");
    const QString uneven = QStringLiteral("ABS(%1 * 10000 - %2) > 0.001");
    return QStringLiteral("CASE WHEN MAX(CASE WHEN %1 OR %2 THEN 1 ELSE 0 END) OVER (%3) = 0 "
                          "THEN CAST(%4 + SUM(CAST(%5 AS BIGINT) - CAST(%6 AS BIGINT)) OVER (%3) "
                          "AS DOUBLE PRECISION) / 10000 END")
        .arg(uneven.arg(in, units.arg(in)), uneven.arg(out, units.arg(out)), kUpToRow, opening, units.arg(in),
             units.arg(out));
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

void GoodsLedgerTable::Refill(const std::function<void()>& fill)
{
    m_written.clear();
    m_table.Refill(fill);
    m_titles = m_written;
}

void GoodsLedgerTable::Clear()
{
    m_table.Clear();
    m_titles.clear();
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

    QString moves = QStringLiteral("FROM QueryInOutDlt WHERE GoodsId = :g");
    if (!storage.isEmpty()) moves += QStringLiteral(" AND StorageNo = :s");
    moves += QStringLiteral(" AND Dates >= :StartDate AND Dates < :AfterEnd");
    db::Params params = StockPeriodParams(from, to);
    params.append({QStringLiteral(":g"), goods.id});
    if (!storage.isEmpty()) params.append({QStringLiteral(":s"), storage});
    if (balance.firstQty == 0 && balance.stkQty == 0 &&
        !connection.scalar(QStringLiteral("SELECT 1 %1 LIMIT 1").arg(moves), params).isValid())
        return;

    const QString title = goods.name + QStringLiteral(" /") + goods.id + QStringLiteral(" /") + goods.model +
                          QStringLiteral(" /") + goods.standard;
    writeBalanceRow(title, goods.id, QVariant(), QVariant());
    m_written << title;
    writeBalanceRow(QStringLiteral("期初结存"), goods.id, balance.firstQty, balance.firstSum);
    params.append({QStringLiteral(":OpeningQty"), scaled(balance.firstQty)});
    params.append({QStringLiteral(":OpeningSum"), scaled(balance.firstSum)});
    const int moved = m_table.AppendSelect(
        {QStringLiteral("OpType"), QStringLiteral("Dates"), QStringLiteral("BillNo"), QStringLiteral("GoodsId"),
         QStringLiteral("GoodsName"), QStringLiteral("InQty"), QStringLiteral("InSum"), QStringLiteral("InPrice"),
         QStringLiteral("OutQty"), QStringLiteral("OutSum"), QStringLiteral("OutPrice"), QStringLiteral("Brief"),
         QStringLiteral("StkQty"), QStringLiteral("StkSum")},
        {QStringLiteral("OpType"), QStringLiteral("Dates"), QStringLiteral("BillNo"), QStringLiteral("GoodsId"),
         QStringLiteral("GoodsName"), QStringLiteral("InQty"), QStringLiteral("InCostSum"), QStringLiteral("InPrice"),
         QStringLiteral("OutQty"), QStringLiteral("OutCostSum"), QStringLiteral("OutPrice"), QStringLiteral("Brief"),
         fixedPointBalance(QStringLiteral(":OpeningQty"), QStringLiteral("InQty"), QStringLiteral("OutQty")),
         fixedPointBalance(QStringLiteral(":OpeningSum"), QStringLiteral("InCostSum"), QStringLiteral("OutCostSum"))},
        moves, kMoveOrder, params);
    if (moved > 0) {
        // The movements follow the opening row under consecutive keys.
        const qint64 last = m_table.LastKey();
        if (!balancesWritten(last)) walkRunningBalances(last - moved, moved, balance);
    }
    writeBalanceRow(QStringLiteral("期末结存"), goods.id, balance.stkQty, balance.stkSum);
}

void GoodsLedgerTable::writeBalanceRow(const QString& opType, const QString& goodsId, const QVariant& qty,
                                       const QVariant& sum)
{
    m_table.Append({{QStringLiteral(":OpType"), opType},
                    {QStringLiteral(":GoodsId"), goodsId},
                    {QStringLiteral(":StkQty"), qty},
                    {QStringLiteral(":StkSum"), sum}});
}

bool GoodsLedgerTable::balancesWritten(qint64 lastKey)
{
    // A movement off the fixed-point grid leaves its row and every later one without a balance,
    // so the block's last row tells for all of them.
    db::Statement last(m_table.connection(),
                       QStringLiteral("SELECT StkQty, StkSum FROM %1 WHERE Seq = :Seq").arg(m_table.table()));
    last.bind(QStringLiteral(":Seq"), lastKey);
    return last.step() && !last.isNull(0) && !last.isNull(1);
}

void GoodsLedgerTable::walkRunningBalances(qint64 opening, int moved, const StockBalance& balance)
{
    // Each row carries the balance of the row before it as it was rounded: the walk steps along
    // the table's own key, one row at a time, rounding every step once.
    const QString sql = QStringLiteral(
        "UPDATE %1 SET StkQty = b.Qty, StkSum = b.Total "
        "FROM (WITH RECURSIVE Walk (Seq, Qty, Total) AS ("
        "SELECT CAST(:Opening AS BIGINT), CAST(:FirstQty AS DOUBLE PRECISION), CAST(:FirstSum AS DOUBLE PRECISION) "
        "UNION ALL SELECT r.Seq, RoundEven(COALESCE(r.InQty, 0) + w.Qty - COALESCE(r.OutQty, 0), 4), "
        "RoundEven(COALESCE(r.InSum, 0) + w.Total - COALESCE(r.OutSum, 0), 4) "
        "FROM Walk w JOIN %1 r ON r.Seq = w.Seq + 1 WHERE w.Seq < :Last) "
        "SELECT Seq, Qty, Total FROM Walk WHERE Seq > :Opening) b "
        "WHERE %1.Seq = b.Seq")
                            .arg(m_table.table());
    db::Params params;
    params.append({QStringLiteral(":Opening"), opening});
    params.append({QStringLiteral(":Last"), opening + moved});
    params.append({QStringLiteral(":FirstQty"), balance.firstQty});
    params.append({QStringLiteral(":FirstSum"), balance.firstSum});
    m_table.connection().execute(sql, params);
}

} // namespace ledgers
