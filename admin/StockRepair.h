#pragma once
// The stock table rebuilt from what the books say: for every goods item and storage, the
// opening stock plus the receipts minus the issues of the goods ledger give its quantity and
// cost sum; the cost price follows from them, or from the last purchase price when nothing is
// left in stock. Duplicate rows of one goods item and storage are removed, and the unique index
// over goods and storage is kept so that none can come back.
//
// The whole rebuild is one transaction: a failure leaves the stock table as it was.

#include "platform/db/Connection.h"

#include <functional>

namespace admin {

struct StockRepairCounts {
    int duplicatesRemoved = 0;
    int rowsRebuilt = 0;
};

// priceDeci: the decimals of prices. afterFirstPass runs once quantities and sums are rebuilt.
StockRepairCounts RebuildGoodsStock(db::Connection& connection, int priceDeci,
                                    const std::function<void()>& afterFirstPass = {});

// True when GoodsStock has a unique index over exactly (GoodsId, StorageNo).
bool HasUniqueStockIndex(db::Connection& connection);

} // namespace admin
