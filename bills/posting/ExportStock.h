#pragma once
// The one way stock, the goods ledger, the receivable/payable and money ledger and the balances
// of cash and bank accounts change: per goods item and storage the quantity on hand and its cost
// under the weighted moving average, rows of GsInOutDlt and FundGetPayDlt, and
// AccountSet.BalanceSum. It decides nothing about bills: which lines post, in which direction,
// at which cost and with which texts is the caller's choice.
//
// What it keeps true:
// - Every write runs inside the caller's transaction on the business connection and is refused
//   outside one, so a bill's stock, ledgers and balances change together or not at all, and two
//   workstations posting the same goods item are serialised by the engine (BEGIN IMMEDIATE).
// - One stock row per goods item and storage (a unique index backs it): a missing row is created
//   by the first posting, exactly once. No row is ever deleted here.
// - Values reach SQLite only as bound parameters; statements are prepared once per connection and
//   reused, reading statements are reset after each use so no read lock outlives a call.
// - Amounts are rounded half away from zero to AcctSettings.SumDeci decimals, unit costs to
//   PriceDeci, and the stock row's CostSum is kept at currency precision (four decimals); the
//   ledgers store what the caller gives. Settings and the operator are read from the session at
//   each call.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
class Statement;
} // namespace db

namespace bills {

// One row of the goods ledger, in the order the ledger call has always taken its arguments.
// Mode 1 writes Qty, Price, CostSum and Sum into the in columns, mode 2 into the out columns.
struct GoodsLedgerEntry {
    QString OpType;
    QDate Dates;
    QString BillNo;
    QString GoodsId;
    QString StorageNo;
    double Qty = 0;
    double Price = 0;
    double CostSum = 0;
    QString Brief;
    int ItemIndex = 0;
    double Sum = 0;
    QString Client;
    QString ClientName;
    QString Clerk;
    QString ClerkName;
};

// One row of the receivable, payable and money ledger, in the order of the ledger call's
// arguments. Operator is not part of it: it is always the session's user.
struct FundLedgerEntry {
    QString FundBillNo;
    QDate Dates;
    QString Brief;
    QString AccountNo;
    QString OriginalNo;
    QString Name;
    double GetSum = 0;
    double PaySum = 0;
    QString Optype;
    QString Client;
    QString ClientName;
    QString Clerk;
    QString ClerkName;
};

class TVLExportStock {
public:
    // Modes are integers as every bill has always passed them; any other value changes nothing.
    static constexpr int ModeIn = 1;          // PostAtStockCost, PostAtGivenCost, WriteGoodsLedger
    static constexpr int ModeOut = 2;
    static constexpr int FundInsert = 1;      // WriteFundLedger
    static constexpr int FundDelete = 2;
    static constexpr int BalanceAdd = 1;      // AdjustAccountBalance
    static constexpr int BalanceSubtract = 2;

    // The goods property of service goods, which never touch stock or the goods ledger.
    static const QString ServiceGoods; // "服务/劳务"

    explicit TVLExportStock(db::Connection* connection = nullptr);
    ~TVLExportStock();
    TVLExportStock(const TVLExportStock&) = delete;
    TVLExportStock& operator=(const TVLExportStock&) = delete;

    db::Connection* Connection() const { return m_connection; }
    void setConnection(db::Connection* connection);
    // The stock table; "GoodsStock" unless set otherwise.
    const QString& TableName() const { return m_tableName; }
    void setTableName(const QString& table);

    // A movement valued at the current stock cost (issues, sales returns taken back at cost,
    // transfers). Returns the cost amount of the movement; when the quantity reaches exactly 0
    // the whole remaining cost goes with it. Never changes CostPrice of an existing row; a
    // missing row is created, valued at the item's last (else standard) purchase price.
    // The amount argument is not used; callers have always passed the line amount. costPrice,
    // when given, gets the row's CostPrice after the movement (what GetCostPrice would read then),
    // so the caller need not read the row again.
    double PostAtStockCost(int mode, const QString& goodsId, const QString& storageNo, double qty,
                           double amount = 0, double* costPrice = nullptr);
    // A movement whose cost the caller knows (purchases, receipts, cost adjustments, reversals):
    // moves Quantity by qty and CostSum by amount and recomputes CostPrice as the moving
    // average (kept when the quantity reaches 0). A missing row cannot be created with qty 0:
    // that raises an error.
    void PostAtGivenCost(int mode, const QString& goodsId, const QString& storageNo, double qty,
                         double amount);
    // The unit cost for valuing an issue: the stock row's CostPrice whatever it is (0 too);
    // without a row the item's last purchase price when above 0, else its standard one.
    // Reads only; allowed outside a transaction.
    double GetCostPrice(const QString& goodsId, const QString& storageNo);
    // Goods.GsProp of the item, empty when it does not exist. Reads only.
    QString GetGoodsProp(const QString& goodsId);
    // GetGoodsProp of every item named, a few dozen items per read.
    QHash<QString, QString> ReadGoodsProps(const QStringList& goodsIds);
    // Reads the items' properties once for the write transaction under way (none outside one),
    // and GetGoodsProp answers them from memory until it ends: no posting changes an item's
    // property, and no other workstation writes while the transaction holds the write lock.
    void RememberGoodsProps(const QStringList& goodsIds);

    void WriteGoodsLedger(int mode, const GoodsLedgerEntry& entry);
    // Removes the goods-ledger rows of one bill line.
    void DeleteGoodsLedgerRow(const QString& billNo, const QString& goodsId,
                              const QString& storageNo, int itemIndex);
    // Mode 1 inserts the row (Operator := the session's user name); mode 2 deletes every row of
    // entry.FundBillNo, whichever step wrote it, and ignores the rest of the entry. An empty
    // number deletes nothing: rows without a number (an account's balance adjustments) belong
    // to no bill.
    void WriteFundLedger(int mode, const FundLedgerEntry& entry);
    // Adds amount to, or subtracts it from, BalanceSum of the account; a missing account
    // changes nothing.
    void AdjustAccountBalance(int mode, const QString& accountId, double amount);

private:
    struct Plans;
    struct StockRow;

    db::Connection& connection() const;
    db::Statement& plan(int which);
    bool readStock(const QString& goodsId, const QString& storageNo, StockRow& row);
    void writeStock(const StockRow& row);
    void insertStock(const QString& goodsId, const QString& storageNo, double quantity,
                     double costPrice, double costSum);
    double purchasePrice(const QString& goodsId);

    db::Connection* m_connection = nullptr;
    QString m_tableName;
    std::unique_ptr<Plans> m_plans;
    // What RememberGoodsProps read, and in which transaction.
    QHash<QString, QString> m_props;
    quint64 m_propsTransaction = 0;
};

} // namespace bills
