#pragma once
// The stock row (GoodsStock) of a goods item in a storage as the stock rules read it: the
// current quantity and cost, and the opening stock within it. One statement, prepared once, serves
// every read a check or a save makes; a pair without a row reads as an empty row.

#include "platform/db/Statement.h"

#include <QString>

namespace db {
class Connection;
}

namespace stock {

struct StockRow {
    bool exists = false;
    qint64 id = 0;
    double quantity = 0;
    double costPrice = 0;
    double costSum = 0;
    double firstQty = 0;
    double firstSum = 0;
};

class StockReader {
public:
    explicit StockReader(db::Connection& connection);
    StockRow operator()(const QString& goods, const QString& storage);

private:
    db::Statement m_st;
};

// One read with a statement of its own.
StockRow ReadStockRow(db::Connection& connection, const QString& goods, const QString& storage);

} // namespace stock
