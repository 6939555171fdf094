#pragma once
// The stock ledger's rows (TempStockDlt): for each goods item a block of a title row, the opening
// row "期初结存", the goods-ledger movements of the period in posting order with the stock after
// each, and the closing row "期末结存". The blocks live in a scratch table of the connection
// (framework/scratch), one owner per ledger window.
//
// What it keeps true:
// - The opening and closing rows follow the stock-at-a-date rule (StockAtDate.h); the running
//   balance starts from the opening row and is held in four-decimal fixed point, halves to even;
//   the closing row keeps the rule's values.
// - An item without movements in the period whose opening and closing quantities are 0 gets no
//   block, whatever its amounts.
// - The movements go from the goods ledger into the table inside the database, in one statement
//   that also gives each its running balance, summed exactly in units of 0.0001; only a block
//   with a movement finer than that is walked row by row afterwards, each step rounded once.

#include "framework/scratch/ScratchTable.h"
#include "ledgers/stock/StockAtDate.h"

#include <QDate>
#include <QString>

namespace ledgers {

struct LedgerGoods {
    QString id;
    QString name;
    QString model;
    QString standard;
};

class GoodsLedgerTable {
public:
    explicit GoodsLedgerTable(db::Connection& connection);

    // Replaces the window's rows with the blocks `fill` appends (all or nothing).
    void Refill(const std::function<void()>& fill);
    void Clear();
    // FillGoodsLedger: appends the block of one goods item, in one storage or (empty) all.
    void FillGoodsLedger(const LedgerGoods& goods, const QString& storage, const QDate& from, const QDate& to);

    // The rows in the order written, with every column of the ledger.
    QString SelectSql() const;
    db::Params SelectParams() const { return m_table.OwnerParam(); }
    // The title rows of the blocks the table holds, in order.
    const QStringList& Titles() const { return m_titles; }
    framework::ScratchTable& table() { return m_table; }

    static QStringList Columns();

private:
    // A title, opening or closing row.
    void writeBalanceRow(const QString& opType, const QString& goodsId, const QVariant& qty, const QVariant& sum);
    // Whether the movements up to the row `lastKey` got their balances in fixed point as they
    // were written.
    bool balancesWritten(qint64 lastKey);
    // The stock after each of the `moved` movement rows that follow the opening row (key
    // `opening`), one row after the other.
    void walkRunningBalances(qint64 opening, int moved, const StockBalance& balance);

    framework::ScratchTable m_table;
    QStringList m_titles;
    QStringList m_written; // the titles of the refill under way
};

} // namespace ledgers
