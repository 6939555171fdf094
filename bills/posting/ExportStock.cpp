/*
 * Carries out postings as small SQL steps on one connection. The public writers first pass
 * checkedWrite, then take a prepared statement from plan(), bind the values and execute it. A
 * stock posting reads the row, works out quantity, cost and price in memory, and writes it back by
 * Id or inserts a new row. Statements are prepared on first use and dropped when the connection,
 * its session or the stock table changes. Goods properties can be held in memory for the length of
 * one transaction, which is recognised by its number.
 */
#include "bills/posting/ExportStock.h"

#include "bills/posting/WriteTransaction.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

#include <array>
#include <cmath>

namespace bills {

namespace {

// Each value is both a case in sqlOf and an index into Plans::statements. PlanCount sizes that
// array and must stay last; a new entry also needs its SQL in sqlOf, or an empty text would be
// prepared.
enum Plan {
    SelectStock,
    UpdateStock,
    InsertStock,
    SelectPurchasePrices,
    SelectGoodsProp,
    SelectGoodsProps,
    InsertLedgerIn,
    InsertLedgerOut,
    DeleteLedgerRow,
    InsertFund,
    DeleteFund,
    AdjustBalance,
    PlanCount
};

// Items whose property one read asks for; a shorter list repeats its first item, so every read
// runs the one prepared statement.
constexpr int PropsPerRead = 32;

// Used for building the SQL and for binding, so the names cannot drift apart: 0 gives ":g0", 31
// gives ":g31".
QString propsParameter(int i)
{
    return QStringLiteral(":g%1").arg(i);
}

// The schema folds the case of ASCII letters in a goods code, and only those.
bool sameGoodsCode(const QString& a, const QString& b)
{
    // Folding ASCII letters never changes the length, so codes of different length cannot match.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x == y) continue;
        // "ab-1" matches "AB-1", but "é" and "É" differ, because one non-ASCII character is enough
        // to refuse a pair that is not identical.
        if (x >= 128 || y >= 128 || QChar::toLower(x) != QChar::toLower(y)) return false;
    }
    return true;
}

// The stock table's CostSum is a currency column: four decimals.
constexpr int CurrencyDecimals = 4;

// Differences of binary fractions (0.3 - 0.1 - 0.2) leave a quantity a hair off zero; a
// quantity that small is none at all, so the whole-stock rules apply and no cost price is
// divided by it.
double settledQuantity(double quantity)
{
    // The test uses the absolute value, so a tiny negative remainder also becomes 0, while a real
    // shortage such as -0.5 stays.
    return std::fabs(quantity) < 1e-9 ? 0.0 : quantity;
}

double currency(double amount)
{
    // For example, 12.34567 becomes 12.3457.
    return core::RoundHalfAway(CurrencyDecimals, amount);
}

// A table name cannot be a bound parameter, so it is written into the text; plan() passes it
// already checked and quoted. Statements on fixed tables ignore the argument.
QString sqlOf(int plan, const QString& stockTable)
{
    switch (plan) {
    case SelectStock:
        return QStringLiteral("SELECT Id, Quantity, CostPrice, CostSum FROM %1 "
                              "WHERE GoodsId = :g AND StorageNo = :s")
            .arg(stockTable);
    case UpdateStock:
        return QStringLiteral("UPDATE %1 SET Quantity = :q, CostPrice = :p, CostSum = :c "
                              "WHERE Id = :id")
            .arg(stockTable);
    case InsertStock:
        return QStringLiteral("INSERT INTO %1 (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                              "VALUES (:g, :s, :q, :p, :c)")
            .arg(stockTable);
    case SelectPurchasePrices:
        return QStringLiteral("SELECT LastInPrice, InPrice FROM Goods WHERE Id = :g");
    case SelectGoodsProp:
        return QStringLiteral("SELECT GsProp FROM Goods WHERE Id = :g");
    case SelectGoodsProps: {
        QStringList parameters;
        // Builds ":g0, :g1, ..." up to ":g31", so the text is the same however many items are
        // asked for.
        for (int i = 0; i < PropsPerRead; ++i) parameters << propsParameter(i);
        return QStringLiteral("SELECT Id, GsProp FROM Goods WHERE Id IN (%1)").arg(parameters.join(QStringLiteral(", ")));
    }
    case InsertLedgerIn:
    case InsertLedgerOut: {
        // Only the four column names differ between the sides. Their order must stay quantity,
        // price, cost, sum to line up with :q, :p, :c, :m, which lets WriteGoodsLedger bind both
        // statements alike.
        const QString side = plan == InsertLedgerIn ? QStringLiteral("InQty, Inprice, InCostSum, InSum")
                                                    : QStringLiteral("OutQty, OutPrice, OutCostSum, OutSum");
        return QStringLiteral("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, %1, "
                              "Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                              "VALUES (:d, :b, :o, :g, :s, :q, :p, :c, :m, :r, :i, :cl, :cn, :k, :kn)")
            .arg(side);
    }
    case DeleteLedgerRow:
        return QStringLiteral("DELETE FROM GsInOutDlt WHERE BillNo = :b AND GoodsId = :g "
                              "AND StorageNo = :s AND ItemIndex = :i");
    case InsertFund:
        return QStringLiteral(
            "INSERT INTO FundGetPayDlt (Dates, AccountNo, Brief, OriginalNo, FundBillNo, Name, GetSum, "
            "PaySum, Optype, Client, ClientName, Clerk, ClerkName, Operator) "
            "VALUES (:d, :a, :r, :o, :f, :n, :gs, :ps, :t, :cl, :cn, :k, :kn, :u)");
    case DeleteFund:
        return QStringLiteral("DELETE FROM FundGetPayDlt WHERE FundBillNo = :f");
    case AdjustBalance:
        // In SQL, NULL plus a number is NULL. COALESCE makes an account without a balance start
        // from 0, so adding 50 gives 50.
        return QStringLiteral("UPDATE AccountSet SET BalanceSum = COALESCE(BalanceSum, 0) + :a WHERE Id = :id");
    }
    return QString();
}

QVariant dateValue(const QDate& date)
{
    // An invalid date becomes an empty QVariant, not one that holds an invalid QDate.
    return date.isValid() ? QVariant(date) : QVariant();
}

void checkedWrite(const db::Connection* connection, const char* operation)
{
    // Must come before the transaction check, which dereferences the pointer. Callers run this
    // before looking at the mode, so a call outside a transaction is refused even when its mode
    // would change nothing.
    if (!connection) throw sys::Error(QStringLiteral("数据库未连接"));
    RequireWriteTransaction(*connection, QString::fromUtf8(operation));
}

} // namespace

const QString TVLExportStock::ServiceGoods = QStringLiteral("服务/劳务");

// A copy of one stock row. The id is what writeStock finds the row by, so a StockRow may be
// written back only after readStock returned true.
struct TVLExportStock::StockRow {
    qint64 id = 0;
    double quantity = 0;
    double costPrice = 0;
    double costSum = 0;
};

// Statements prepared on one opening of a connection: a connection closed and opened again (a
// new login) gets new ones.
struct TVLExportStock::Plans {
    // The connection's sessionId at the time the statements were prepared; plan() compares it on
    // each call.
    quint64 session = 0;
    // Indexed by Plan; an entry stays null until its statement is first needed.
    std::array<std::unique_ptr<db::Statement>, PlanCount> statements;
};

// Prepares nothing, so the object can be built with a null or closed connection and given an open
// one later.
TVLExportStock::TVLExportStock(db::Connection* connection)
    : m_connection(connection), m_tableName(QStringLiteral("GoodsStock")),
      m_plans(std::make_unique<Plans>())
{
}

// Defined here because unique_ptr needs the complete Plans type to destroy it, and the header only
// declares it. The connection is not deleted: it belongs to the caller.
TVLExportStock::~TVLExportStock() = default;

void TVLExportStock::setConnection(db::Connection* connection)
{
    m_connection = connection;
    // The prepared statements belong to the former connection and cannot serve the new one.
    m_plans = std::make_unique<Plans>();
}

void TVLExportStock::setTableName(const QString& table)
{
    m_tableName = table;
    // The table name is part of the SQL text, so the old statements would still write to the
    // former table. The new name is not checked here; a wrong one shows at the next stock access.
    m_plans = std::make_unique<Plans>();
}

db::Connection& TVLExportStock::connection() const
{
    if (!m_connection || !m_connection->isOpen()) throw sys::Error(QStringLiteral("数据库未连接"));
    return *m_connection;
}

// The reference stays valid only until the plans are replaced, so callers fetch it anew for each
// use and do not keep it.
db::Statement& TVLExportStock::plan(int which)
{
    db::Connection& c = connection();
    // A reopened connection has the same address but another session id, so comparing pointers
    // would not notice the change.
    if (m_plans->session != c.sessionId()) {
        m_plans = std::make_unique<Plans>();
        m_plans->session = c.sessionId();
    }
    std::unique_ptr<db::Statement>& st = m_plans->statements[size_t(which)];
    if (!st) {
        // The stock table's name is a setting: checked against the schema before it is used.
        const bool onStock = which == SelectStock || which == UpdateStock || which == InsertStock;
        const QString table = onStock ? db::quoteIdentifier(c.checkedTable(m_tableName)) : QString();
        // The slot is filled only once preparing has succeeded; after an exception it is still
        // null and the next call tries again.
        st = std::make_unique<db::Statement>(c, sqlOf(which, table));
    }
    return *st;
}

bool TVLExportStock::readStock(const QString& goodsId, const QString& storageNo, StockRow& row)
{
    db::Statement& st = plan(SelectStock);
    st.bind(QStringLiteral(":g"), goodsId);
    st.bind(QStringLiteral(":s"), storageNo);
    // Returns false and leaves row untouched when the item has no stock row in this storage. NULL
    // columns read as 0.
    const bool found = st.step();
    if (found) {
        row.id = st.value(0).toLongLong();
        row.quantity = st.value(1).toDouble();
        row.costPrice = st.value(2).toDouble();
        row.costSum = st.value(3).toDouble();
    }
    // Comes after the values are copied, because reset ends the current row.
    st.reset();
    return found;
}

void TVLExportStock::writeStock(const StockRow& row)
{
    db::Statement& st = plan(UpdateStock);
    st.bind(QStringLiteral(":q"), row.quantity);
    st.bind(QStringLiteral(":p"), row.costPrice);
    // Rounded only on its way to the table; the caller's row keeps the unrounded sum.
    st.bind(QStringLiteral(":c"), currency(row.costSum));
    st.bind(QStringLiteral(":id"), row.id);
    st.executeQueued();
}

// Takes signed values: an issue from a missing row passes a negative quantity and cost. Id is not
// listed, so the database assigns it.
void TVLExportStock::insertStock(const QString& goodsId, const QString& storageNo, double quantity,
                                 double costPrice, double costSum)
{
    db::Statement& st = plan(InsertStock);
    st.bind(QStringLiteral(":g"), goodsId);
    st.bind(QStringLiteral(":s"), storageNo);
    st.bind(QStringLiteral(":q"), quantity);
    st.bind(QStringLiteral(":p"), costPrice);
    st.bind(QStringLiteral(":c"), currency(costSum));
    st.executeQueued();
}

double TVLExportStock::purchasePrice(const QString& goodsId)
{
    db::Statement& st = plan(SelectPurchasePrices);
    st.bind(QStringLiteral(":g"), goodsId);
    double price = 0;
    if (st.step()) {
        const double last = st.value(0).toDouble();
        // With LastInPrice 5.2 and InPrice 5 the result is 5.2; with LastInPrice 0 or NULL it is
        // 5. An unknown item gives 0.
        price = last > 0 ? last : st.value(1).toDouble();
    }
    st.reset();
    return price;
}

double TVLExportStock::PostAtStockCost(int mode, const QString& goodsId, const QString& storageNo,
                                       double qty, double /*amount*/, double* costPrice)
{
    checkedWrite(m_connection, "库存过账");
    // An unknown mode returns before costPrice is written, so the caller's variable keeps its old
    // value.
    if (mode != ModeIn && mode != ModeOut) return 0;
    const int sumDeci = core::Session().AcctSettings.SumDeci;
    StockRow row;
    if (!readStock(goodsId, storageNo, row)) {
        const double price = purchasePrice(goodsId);
        const double amount = core::RoundHalfAway(sumDeci, qty * price);
        if (costPrice) *costPrice = price;
        // An issue may come first and leave negative stock: 3 units at a purchase price of 5 store
        // quantity -3 and cost -15. The returned amount is still positive 15, since the mode
        // carries the direction.
        if (mode == ModeIn)
            insertStock(goodsId, storageNo, qty, price, amount);
        else
            insertStock(goodsId, storageNo, -qty, price, -amount);
        return amount;
    }
    // With 3 units at 3.3333 costing 10.00 and SumDeci 2, issuing one takes 3.33 and leaves 6.67;
    // a second issue leaves 3.34.
    double amount = core::RoundHalfAway(sumDeci, qty * row.costPrice);
    if (costPrice) *costPrice = row.costPrice;
    row.quantity = settledQuantity(mode == ModeIn ? row.quantity + qty : row.quantity - qty);
    // Continuing that example, the third issue empties the row and takes 3.34, not the computed
    // 3.33, so no cost stays behind without stock. A receipt that brings negative stock up to 0
    // takes the negated cost instead: a CostSum of -15.01 gives 15.01.
    if (row.quantity == 0) {
        // The whole remaining cost goes with the movement, rounding remainders included.
        amount = mode == ModeOut ? row.costSum : -row.costSum;
        row.costSum = 0;
    } else {
        row.costSum = mode == ModeIn ? row.costSum + amount : row.costSum - amount;
    }
    writeStock(row);
    return amount;
}

void TVLExportStock::PostAtGivenCost(int mode, const QString& goodsId, const QString& storageNo,
                                     double qty, double amount)
{
    checkedWrite(m_connection, "库存过账");
    if (mode != ModeIn && mode != ModeOut) return;
    const int priceDeci = core::Session().AcctSettings.PriceDeci;
    StockRow row;
    if (!readStock(goodsId, storageNo, row)) {
        // The price of a new row is amount / qty, so 0 must be refused first. With an existing row
        // qty 0 is allowed and changes only the cost: 10 units costing 50 plus an amount of 10
        // give a price of 6.
        if (qty == 0)
            throw sys::Error(QStringLiteral("商品 %1 在仓库 %2 没有库存记录，数量为0时无法计算成本单价")
                                 .arg(goodsId, storageNo));
        // An amount of 100 for 3 units with PriceDeci 4 gives 33.3333; the row still stores the
        // full 100 as its cost.
        const double price = core::RoundHalfAway(priceDeci, amount / qty);
        if (mode == ModeIn)
            insertStock(goodsId, storageNo, qty, price, amount);
        else
            insertStock(goodsId, storageNo, -qty, price, -amount);
        return;
    }
    // Settled before the division below, since a remainder like 1e-17 would give an absurd price.
    // For example, 10 units costing 50 plus 5 units for 40 give 15 units, 90 and a price of 6; an
    // issue of 5 for 40 leads back to 10, 50 and 5.
    const double newQuantity = settledQuantity(mode == ModeIn ? row.quantity + qty : row.quantity - qty);
    const double newCostSum = mode == ModeIn ? row.costSum + amount : row.costSum - amount;
    // At 0 the former price stays, and so does any cost left over from rounding.
    if (newQuantity != 0) row.costPrice = core::RoundHalfAway(priceDeci, newCostSum / newQuantity);
    row.quantity = newQuantity;
    row.costSum = newCostSum;
    writeStock(row);
}

double TVLExportStock::GetCostPrice(const QString& goodsId, const QString& storageNo)
{
    StockRow row;
    // Looks in the same order as PostAtStockCost, so a price read just before such a posting is
    // the one that posting uses.
    if (readStock(goodsId, storageNo, row)) return row.costPrice;
    return purchasePrice(goodsId);
}

QString TVLExportStock::GetGoodsProp(const QString& goodsId)
{
    // Number 0 means no transaction was remembered. A different number means the memory is from an
    // earlier transaction, when another workstation may have changed the item since.
    if (m_propsTransaction != 0 && m_propsTransaction == connection().transactionNumber()) {
        const auto known = m_props.constFind(goodsId);
        // A remembered empty property counts as an answer. The lookup is exact, so a code spelled
        // in another case misses here and is read from the database.
        if (known != m_props.constEnd()) return *known;
    }
    db::Statement& st = plan(SelectGoodsProp);
    st.bind(QStringLiteral(":g"), goodsId);
    QString prop;
    if (st.step()) prop = st.value(0).toString();
    st.reset();
    return prop;
}

QHash<QString, QString> TVLExportStock::ReadGoodsProps(const QStringList& goodsIds)
{
    QHash<QString, QString> props;
    QStringList asked;
    for (const QString& id : goodsIds)
        if (!props.contains(id)) {
            // The empty entry does two jobs: a repeated code is asked for once, and an item that
            // does not exist still comes back with an empty property.
            props.insert(id, QString());
            asked << id;
        }
    db::Statement& st = plan(SelectGoodsProps);
    for (qsizetype from = 0; from < asked.size(); from += PropsPerRead) {
        const QStringList part = asked.mid(from, PropsPerRead);
        // 40 codes take two reads, of 32 and 8; in the second, the remaining 24 parameters all get
        // that part's first code. Repeats inside IN add no rows.
        for (int i = 0; i < PropsPerRead; ++i) st.bind(propsParameter(i), part.value(i, part.first()));
        while (st.step()) {
            const QString id = st.value(0).toString(), prop = st.value(1).toString();
            // Results are stored under the spelling that was asked for, which may differ in case
            // from the stored Id. The loop does not stop at a match, because "a1" and "A1" may
            // both be in the part.
            for (const QString& a : part)
                if (sameGoodsCode(a, id)) props[a] = prop;
        }
        st.reset();
    }
    return props;
}

void TVLExportStock::RememberGoodsProps(const QStringList& goodsIds)
{
    const quint64 transaction = connection().transactionNumber();
    // Outside a transaction another workstation could change a property at any moment, so nothing
    // is kept.
    if (transaction == 0) return;
    // A further call in the same transaction adds to what is known; only a new transaction starts
    // afresh.
    if (m_propsTransaction != transaction) m_props.clear();
    m_propsTransaction = transaction;
    // If this read fails, the items are simply not in memory and GetGoodsProp asks the database
    // for them.
    m_props.insert(ReadGoodsProps(goodsIds));
}

void TVLExportStock::WriteGoodsLedger(int mode, const GoodsLedgerEntry& e)
{
    checkedWrite(m_connection, "写入商品明细帐");
    if (mode != ModeIn && mode != ModeOut) return;
    // Both statements use the same parameter names, so the mode matters only here.
    db::Statement& st = plan(mode == ModeIn ? InsertLedgerIn : InsertLedgerOut);
    st.bind(QStringLiteral(":d"), dateValue(e.Dates));
    st.bind(QStringLiteral(":b"), e.BillNo);
    st.bind(QStringLiteral(":o"), e.OpType);
    st.bind(QStringLiteral(":g"), e.GoodsId);
    st.bind(QStringLiteral(":s"), e.StorageNo);
    st.bind(QStringLiteral(":q"), e.Qty);
    st.bind(QStringLiteral(":p"), e.Price);
    st.bind(QStringLiteral(":c"), e.CostSum);
    st.bind(QStringLiteral(":m"), e.Sum);
    st.bind(QStringLiteral(":r"), e.Brief);
    st.bind(QStringLiteral(":i"), e.ItemIndex);
    st.bind(QStringLiteral(":cl"), e.Client);
    st.bind(QStringLiteral(":cn"), e.ClientName);
    st.bind(QStringLiteral(":k"), e.Clerk);
    st.bind(QStringLiteral(":kn"), e.ClerkName);
    st.executeQueued();
}

void TVLExportStock::DeleteGoodsLedgerRow(const QString& billNo, const QString& goodsId,
                                          const QString& storageNo, int itemIndex)
{
    checkedWrite(m_connection, "删除商品明细帐");
    // ItemIndex tells apart two lines of one bill that carry the same goods and storage.
    db::Statement& st = plan(DeleteLedgerRow);
    st.bind(QStringLiteral(":b"), billNo);
    st.bind(QStringLiteral(":g"), goodsId);
    st.bind(QStringLiteral(":s"), storageNo);
    st.bind(QStringLiteral(":i"), itemIndex);
    st.executeQueued();
}

void TVLExportStock::WriteFundLedger(int mode, const FundLedgerEntry& e)
{
    checkedWrite(m_connection, "写入往来资金帐");
    if (mode == FundDelete) {
        // Returns before a statement is taken, so rows stored with an empty number are not matched
        // by :f.
        if (e.FundBillNo.isEmpty()) return;
        db::Statement& st = plan(DeleteFund);
        st.bind(QStringLiteral(":f"), e.FundBillNo);
        st.executeQueued();
        return;
    }
    if (mode != FundInsert) return;
    db::Statement& st = plan(InsertFund);
    st.bind(QStringLiteral(":d"), dateValue(e.Dates));
    st.bind(QStringLiteral(":a"), e.AccountNo);
    st.bind(QStringLiteral(":r"), e.Brief);
    st.bind(QStringLiteral(":o"), e.OriginalNo);
    st.bind(QStringLiteral(":f"), e.FundBillNo);
    st.bind(QStringLiteral(":n"), e.Name);
    st.bind(QStringLiteral(":gs"), e.GetSum);
    st.bind(QStringLiteral(":ps"), e.PaySum);
    st.bind(QStringLiteral(":t"), e.Optype);
    st.bind(QStringLiteral(":cl"), e.Client);
    st.bind(QStringLiteral(":cn"), e.ClientName);
    st.bind(QStringLiteral(":k"), e.Clerk);
    st.bind(QStringLiteral(":kn"), e.ClerkName);
    // Taken from the session at the moment of writing, since the entry has no field for it.
    st.bind(QStringLiteral(":u"), core::Session().CurUserName);
    st.executeQueued();
}

void TVLExportStock::AdjustAccountBalance(int mode, const QString& accountId, double amount)
{
    checkedWrite(m_connection, "调整帐户余额");
    if (mode != BalanceAdd && mode != BalanceSubtract) return;
    db::Statement& st = plan(AdjustBalance);
    // The sign goes into the bound value, so one statement serves both directions: subtracting 50
    // adds -50.
    st.bind(QStringLiteral(":a"), mode == BalanceAdd ? amount : -amount);
    st.bind(QStringLiteral(":id"), accountId);
    st.executeQueued();
}

} // namespace bills
