/*
 * Carries the quantity and cost of transfer lines out of and into GoodsStock rows, and back again
 * on undo. Each of the four operations reads the pair's row, works out its new state in memory and
 * writes it back, so a later line for the same pair builds on the earlier one. TakeOut also
 * returns the cost it used. The reader and the two write statements are made on first need and
 * kept until a connection with another session id comes in.
 */
#include "stock/TransferStock.h"

#include "bills/posting/WriteTransaction.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace stock {

namespace {

// Indexes into both m_statements and the sql array in statement(), so the three must keep the same
// order.
enum { Update, Insert };

double currency(double amount)
{
    return core::RoundHalfAway(4, amount);
}

// A quantity a hair off zero after binary fractions is none at all.
bool isZero(double quantity)
{
    return std::fabs(quantity) < 1e-9;
}

double priceRound(double value)
{
    return core::RoundHalfAway(core::Session().AcctSettings.PriceDeci, value);
}

} // namespace

TransferStock::TransferStock() = default;
TransferStock::~TransferStock() = default;

// Both read() and statement() come through here first, so neither uses a statement prepared for
// another session. The reader goes too, since it holds a statement of its own.
void TransferStock::useConnection(db::Connection& c)
{
    if (m_session == c.sessionId()) return;
    for (auto& s : m_statements) s.reset();
    m_reader.reset();
    m_session = c.sessionId();
}

db::Statement& TransferStock::statement(db::Connection& c, int which)
{
    useConnection(c);
    std::unique_ptr<db::Statement>& st = m_statements[which];
    if (!st) {
        static const char* sql[] = {
            "UPDATE GoodsStock SET Quantity = :q, CostPrice = :p, CostSum = :c WHERE Id = :id",
            "INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) VALUES (:g, :s, :q, :p, :c)",
        };
        st = std::make_unique<db::Statement>(c, QString::fromLatin1(sql[which]));
    }
    return *st;
}

TransferStock::Row TransferStock::read(db::Connection& c, const QString& goodsId, const QString& storage)
{
    useConnection(c);
    if (!m_reader) m_reader = std::make_unique<StockReader>(c);
    return (*m_reader)(goodsId, storage);
}

void TransferStock::write(db::Connection& c, const QString& goodsId, const QString& storage, const Row& row)
{
    bills::RequireWriteTransaction(c, QStringLiteral("调拨"));
    // The exists flag of the preceding read decides: a known row is updated by its id, a missing
    // one is inserted under goods and storage.
    db::Statement& st = statement(c, row.exists ? Update : Insert);
    if (row.exists) {
        st.bind(QStringLiteral(":id"), row.id);
    } else {
        st.bind(QStringLiteral(":g"), goodsId);
        st.bind(QStringLiteral(":s"), storage);
    }
    st.bind(QStringLiteral(":q"), row.quantity);
    st.bind(QStringLiteral(":p"), row.costPrice);
    st.bind(QStringLiteral(":c"), currency(row.costSum));
    st.execute();
}

TransferStock::OutResult TransferStock::TakeOut(db::Connection& c, const QString& goodsId, const QString& storage,
                                                double qty, double price, double sums)
{
    Row row = read(c, goodsId, storage);
    OutResult out;
    if (row.exists) {
        out.CostPrice = row.costPrice;
        // The row's own cost price counts here, and the line's price and amount are ignored. At
        // two decimals, 3 units at 3.333 take out 10.00, and the cost price stays 3.333.
        out.CostSum = core::RoundHalfAway(core::Session().AcctSettings.SumDeci, row.costPrice * qty);
        row.quantity -= qty;
        row.costSum -= out.CostSum;
    } else {
        // Without a row the stock goes negative at the line's values: 5 units at 2 for 10 leave
        // quantity -5, price 2 and cost sum -10.
        out.CostPrice = price;
        out.CostSum = sums;
        row.quantity = -qty;
        row.costPrice = price;
        row.costSum = -sums;
    }
    write(c, goodsId, storage, row);
    return out;
}

void TransferStock::BringIn(db::Connection& c, const QString& goodsId, const QString& storage, double qty,
                            double price, double sums)
{
    Row row = read(c, goodsId, storage);
    if (row.exists) {
        const double q = row.quantity + qty;
        // Moving average: 10 units costing 20 plus 5 units for 25 give 45 / 15 = 3. When the sum
        // of quantities is zero there is nothing to divide by, and the line's price is taken.
        row.costPrice = isZero(q) ? price : priceRound((row.costSum + sums) / q);
        row.quantity = isZero(q) ? 0 : q;
        // The amount is added even when the quantity ends at 0: -5 units at -10 plus 5 units for
        // 12 leave a cost sum of 2.
        row.costSum += sums;
    } else {
        row.quantity = qty;
        row.costPrice = price;
        row.costSum = sums;
    }
    write(c, goodsId, storage, row);
}

void TransferStock::UndoOut(db::Connection& c, const QString& goodsId, const QString& storage, double qty,
                            double price, double costSum)
{
    // A missing row reads as zeros and needs no branch: 5 units with cost 10 come back as quantity
    // 5 at price 2.
    Row row = read(c, goodsId, storage);
    const double q = row.quantity + qty;
    if (isZero(q)) {
        row.quantity = 0;
        row.costPrice = (row.costPrice + price) / 2;
    } else {
        row.costPrice = priceRound((row.costSum + costSum) / q);
        row.quantity = q;
    }
    // Must follow the price calculation, which adds costSum to the old sum itself; done earlier,
    // the amount would count twice.
    row.costSum += costSum;
    write(c, goodsId, storage, row);
}

void TransferStock::UndoIn(db::Connection& c, const QString& goodsId, const QString& storage, double qty,
                           double costPrice, double sums)
{
    Row row = read(c, goodsId, storage);
    const double q = row.quantity - qty;
    if (isZero(q)) {
        row.quantity = 0;
        row.costPrice = (row.costPrice + costPrice) / 2;
    } else {
        // Takes the line out of the average again: 15 units costing 45 less 5 units for 25 leave
        // 20 / 10 = 2.
        row.costPrice = priceRound((row.costSum - sums) / q);
        row.quantity = q;
    }
    row.costSum -= sums;
    write(c, goodsId, storage, row);
}

} // namespace stock
