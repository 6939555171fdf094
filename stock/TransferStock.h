#pragma once
// The stock rows a transfer line changes, written directly rather than through TVLExportStock
// because the transfer keeps its own rules: the out side leaves the row's cost price as it is
// even when the quantity reaches 0, the in side averages the line amount into the row, and the
// undo of either side halves the two prices when the quantity comes back to exactly 0 (the
// moving average would divide by zero there).
//
// What it keeps true:
// - Every write runs on the caller's connection inside its transaction (refused outside one);
//   statements are prepared once per connection and reused for every line.
// - One row per goods item and storage: a missing row is created, also by an undo, which then
//   reverses into a row that starts from zero instead of skipping the line.
// - Cost prices are rounded to PriceDeci, amounts to SumDeci; CostSum is kept at four decimals.

#include "stock/StockReader.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
class Statement;
} // namespace db

namespace stock {

class TransferStock {
public:
    TransferStock();
    ~TransferStock();

    struct OutResult {
        double CostPrice = 0; // the unit cost the line left with
        double CostSum = 0;   // the cost amount taken out
    };
    // The line leaves `storage`: at the row's cost price, or at the line's price and amount when
    // the storage has no row.
    OutResult TakeOut(db::Connection& c, const QString& goodsId, const QString& storage, double qty, double price,
                      double sums);
    // The line enters `storage` with its amount, averaged into the row's cost price.
    void BringIn(db::Connection& c, const QString& goodsId, const QString& storage, double qty, double price,
                 double sums);
    // Undo of TakeOut: the quantity and the cost amount come back.
    void UndoOut(db::Connection& c, const QString& goodsId, const QString& storage, double qty, double price,
                 double costSum);
    // Undo of BringIn: the quantity and the line amount leave again.
    void UndoIn(db::Connection& c, const QString& goodsId, const QString& storage, double qty, double costPrice,
                double sums);

private:
    using Row = StockRow;
    Row read(db::Connection& c, const QString& goodsId, const QString& storage);
    void write(db::Connection& c, const QString& goodsId, const QString& storage, const Row& row);
    // Statements prepared on another connection are dropped.
    void useConnection(db::Connection& c);
    db::Statement& statement(db::Connection& c, int which);

    quint64 m_session = 0;
    std::unique_ptr<StockReader> m_reader;
    std::unique_ptr<db::Statement> m_statements[2];
};

} // namespace stock
