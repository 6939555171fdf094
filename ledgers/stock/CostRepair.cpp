/*
 * Replays one item's movements in one storage, carrying a running quantity, average price and cost
 * sum from the opening stock to the stock row. kindOf decides whether a ledger row sets the
 * average or is valued by it: own-cost rows are read but not rewritten, while the other two groups
 * get new costs through Writes, which keeps its prepared statements for the whole run. Row order
 * matters, because each row is valued with the figures left by the rows before it. The early
 * returns come before the first write, and the commit comes last.
 */
#include "ledgers/stock/CostRepair.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QHash>
#include <map>
#include <memory>

namespace ledgers {

namespace {

// Only OwnCost rows recompute the running price; the other two groups use it and leave it
// unchanged, so it holds from one own-cost row to the next.
enum class Group { OwnCost, IssueAtAverage, ReceiptAtAverage };

// A value as stored: an amount that came out as -0 is stored as 0.
double stored(long double value)
{
    // Negative zero compares equal to 0, so the test catches it and returns a plain 0.0.
    return value == 0 ? 0.0 : double(value);
}

// lineTable must be set for both average groups, since their branches write a bill line without
// testing it.
struct Kind {
    Group group;
    const char* lineTable = nullptr; // the bill line rewritten (none for receipts at their own cost)
    bool lineHoldsReturn = false;    // a return's line holds the returned quantity as a positive number
    bool countLine = false;          // the stock count's line keeps its amount in Sums and Price
};

// The goods-ledger types by how the replay treats them. An assembly's issue ("组拆出仓") goes
// out at the current average like any issue, its receipt ("组拆入仓") comes in at its own cost;
// a type not listed counts as a receipt at its own cost, so every row moves the quantity.
Kind kindOf(const QString& opType)
{
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("销售出仓"), {Group::IssueAtAverage, "DetailGsO"}},
        {QStringLiteral("销售退货"), {Group::IssueAtAverage, "DetailGsOutT", true}},
        {QStringLiteral("调拨出仓"), {Group::IssueAtAverage, "DetailGsM"}},
        {QStringLiteral("领料出仓"), {Group::IssueAtAverage, "DetailMatOut"}},
        {QStringLiteral("退料入仓"), {Group::IssueAtAverage, "DetailMatIn", true}},
        {QStringLiteral("其他出仓"), {Group::IssueAtAverage, "DetailOtherOut"}},
        {QStringLiteral("组拆出仓"), {Group::IssueAtAverage, "DetailComb1"}},
        {QStringLiteral("其他入仓"), {Group::ReceiptAtAverage, "DetailOtherIn"}},
        {QStringLiteral("调整库存"), {Group::ReceiptAtAverage, "DetailGsC", false, true}},
    };
    return kinds.value(opType, Kind{Group::OwnCost});
}

// The prepared writes of the replay, one statement per table.
class Writes {
public:
    explicit Writes(db::Connection& connection) : m_connection(connection) {}

    // Cost is bound before price, matching the column order of both SET lists in lineStatement;
    // bill number, item index and goods together pick the line.
    void line(const Kind& kind, const QString& billNo, const QVariant& itemIndex, const QString& goods, double cost,
              double price)
    {
        db::Statement& st = lineStatement(kind);
        st.reset();
        st.bind(1, cost);
        st.bind(2, price);
        st.bind(3, billNo);
        st.bind(4, itemIndex);
        st.bind(5, goods);
        st.execute();
    }
    // outSide picks the column pair to write; the caller has already given the cost the sign that
    // side needs.
    void ledger(bool outSide, qint64 id, double cost, double price)
    {
        std::unique_ptr<db::Statement>& st = outSide ? m_out : m_in;
        if (!st)
            st = std::make_unique<db::Statement>(
                m_connection, outSide ? QStringLiteral("UPDATE GsInOutDlt SET OutCostSum = ?, OutPrice = ? WHERE Id = ?")
                                      : QStringLiteral("UPDATE GsInOutDlt SET InCostSum = ?, Inprice = ? WHERE Id = ?"));
        st->reset();
        st->bind(1, cost);
        st->bind(2, price);
        st->bind(3, id);
        st->execute();
    }

private:
    // Statements are cached by table name alone and the SET list is fixed at first use, so kinds
    // that share a table would have to agree on countLine.
    db::Statement& lineStatement(const Kind& kind)
    {
        const QString table = QString::fromLatin1(kind.lineTable);
        std::unique_ptr<db::Statement>& st = m_lines[table];
        if (!st) {
            const QString set = kind.countLine ? QStringLiteral("Sums = ?, Price = ?") : QStringLiteral("CostSum = ?, CostPrice = ?");
            st = std::make_unique<db::Statement>(
                m_connection,
                QStringLiteral("UPDATE %1 SET %2 WHERE BillNo = ? AND ItemIndex = ? AND GoodsId = ?").arg(table, set));
        }
        return *st;
    }

    db::Connection& m_connection;
    std::unique_ptr<db::Statement> m_in;
    std::unique_ptr<db::Statement> m_out;
    std::map<QString, std::unique_ptr<db::Statement>> m_lines;
};

} // namespace

// One row in Monstat is enough for true. RepairCostInDateOrder does not call this, so the caller
// has to ask first.
bool AnyMonthClosed(db::Connection& connection)
{
    db::Statement st(connection, QStringLiteral("SELECT Years FROM Monstat"));
    return st.step();
}

CostRepairResult RepairCostInDateOrder(db::Connection& connection, const QString& goods, const QString& storage,
                                       int priceDeci, int sumDeci)
{
    db::Transaction tx(connection);
    qint64 stockId = 0;
    double lastInPrice = 0;
    {
        db::Statement st(connection, QStringLiteral("SELECT Id, COALESCE(LastInPrice, 0) FROM GoodsStock "
                                                    "WHERE GoodsId = :g AND StorageNo = :s ORDER BY Id"));
        st.bind(QStringLiteral(":g"), goods);
        st.bind(QStringLiteral(":s"), storage);
        if (!st.step()) return CostRepairResult::NotOneStockRow;
        stockId = st.value(0).toLongLong();
        lastInPrice = st.value(1).toDouble();
        // A second stock row gives the same result as none, because the final figures are written
        // to a single Id.
        if (st.step()) return CostRepairResult::NotOneStockRow;
    }

    long double qty = 0, price = 0, costSum = 0;
    {
        db::Statement st(connection, QStringLiteral("SELECT COALESCE(Quantity, 0), COALESCE(Price, 0), COALESCE(Sums, 0) "
                                                    "FROM FirstStock WHERE GoodsId = :g AND StorageNo = :s ORDER BY Id"));
        st.bind(QStringLiteral(":g"), goods);
        st.bind(QStringLiteral(":s"), storage);
        // Without an opening row the replay starts from zero; with several, only the one with the
        // lowest Id counts.
        if (st.step()) {
            qty = st.value(0).toDouble();
            price = st.value(1).toDouble();
            costSum = st.value(2).toDouble();
        }
    }

    db::Statement rows(connection,
                       QStringLiteral("SELECT Id, OpType, BillNo, ItemIndex, COALESCE(InQty, 0), COALESCE(Inprice, 0), "
                                      "COALESCE(InCostSum, 0), COALESCE(OutQty, 0), COALESCE(OutPrice, 0), "
                                      "COALESCE(OutCostSum, 0) FROM GsInOutDlt WHERE GoodsId = :g AND StorageNo = :s "
                                      "ORDER BY Dates, Id"));
    rows.bind(QStringLiteral(":g"), goods);
    rows.bind(QStringLiteral(":s"), storage);
    if (!rows.step()) {
        tx.commit();
        return CostRepairResult::NoLedger;
    }
    Writes writes(connection);
    auto amount = [sumDeci](long double x) { return (long double)core::RoundHalfAway(sumDeci, double(x)); };
    // The first row was already fetched by the emptiness test above, so the loop handles a row
    // before stepping.
    do {
        const qint64 id = rows.value(0).toLongLong();
        const Kind kind = kindOf(rows.value(1).toString());
        const QString billNo = rows.value(2).toString();
        const QVariant itemIndex = rows.value(3);
        const double inQty = rows.value(4).toDouble(), inPrice = rows.value(5).toDouble();
        const double inCost = rows.value(6).toDouble(), outQty = rows.value(7).toDouble();
        const double outPrice = rows.value(8).toDouble(), outCost = rows.value(9).toDouble();
        const long double moved = (long double)inQty - outQty; // the row's signed movement into stock
        switch (kind.group) {
        case Group::OwnCost: {
            const bool outSide = inQty == 0 && inCost == 0 && (outQty != 0 || outCost != 0);
            qty += moved;
            costSum += (long double)inCost - outCost;
            // With 10 in stock costing 40, a receipt of 10 costing 60 gives 100 / 20 = 5. At
            // quantity 0 there is nothing to divide by, so the row's own price from the side it
            // carries is taken.
            price = qty != 0 ? (long double)core::RoundHalfAway(priceDeci, double(costSum / qty))
                             : (long double)(outSide ? outPrice : inPrice);
            break;
        }
        case Group::IssueAtAverage: {
            const bool inSide = outQty == 0 && inQty != 0;
            const long double issued = -moved;
            // An issue of the whole remaining quantity takes the whole remaining cost, so no
            // rounding remainder is stranded: 3 in stock costing 10 at price 3.33 go out at 10,
            // not 9.99.
            const long double a = issued == qty ? costSum : amount(issued * price);
            // A return of 3 at price 5 with out quantity -3 gives a = -15: the line stores 15, the
            // ledger's out side -15.
            writes.line(kind, billNo, itemIndex, goods, stored(kind.lineHoldsReturn ? -a : a), stored(price));
            if (inSide)
                writes.ledger(false, id, stored(-a), stored(price));
            else
                writes.ledger(true, id, stored(a), stored(price));
            qty -= issued;
            costSum -= amount(issued * price);
            // Clears the remainder of the rounded subtraction, 0.01 in the case of 10 less 9.99,
            // so it does not leak into the next average.
            if (qty == 0) costSum = 0;
            break;
        }
        case Group::ReceiptAtAverage: {
            const bool outSide = inQty == 0 && outQty != 0;
            // The sign follows the movement: 2 out at price 4 gives b = -8, so the line stores -8
            // and the ledger's out side 8.
            const long double b = amount(moved * price);
            qty += moved;
            costSum += b;
            writes.line(kind, billNo, itemIndex, goods, stored(b), stored(price));
            if (outSide)
                writes.ledger(true, id, stored(-b), stored(price));
            else
                writes.ledger(false, id, stored(b), stored(price));
            break;
        }
        }
    } while (rows.step());

    db::Statement stock(connection,
                        QStringLiteral("UPDATE GoodsStock SET Quantity = :q, CostPrice = :p, CostSum = :c WHERE Id = :id"));
    stock.bind(QStringLiteral(":q"), stored(qty));
    // The cost price comes from the final sums, not from the rounded running price; at quantity 0
    // the last purchase price read at the start stands in.
    stock.bind(QStringLiteral(":p"), qty != 0 ? stored(costSum / qty) : lastInPrice);
    stock.bind(QStringLiteral(":c"), stored(costSum));
    stock.bind(QStringLiteral(":id"), stockId);
    stock.execute();
    tx.commit();
    return CostRepairResult::Repaired;
}

} // namespace ledgers
