#pragma once
// Goods-ledger rows for the benchmarks that read many rows: receipts spread over the months of
// 2024, a bill number, goods code, quantity, amount, line number and remark per row.

#include "platform/db/Connection.h"

namespace bench {

void fillGoodsLedger(db::Connection& db, int rows);

} // namespace bench
