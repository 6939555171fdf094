#pragma once
// "实时库存查询(总仓)": one row per goods item summed over every storage, re-valuation by a price
// basis (the amount rounded per goods item) and a drill into the per-storage rows of the item.

#include "ledgers/stock/StockValueQuery.h"

class QAction;

namespace ledgers {

class TFrmStockZong : public StockValueQuery {
    Q_OBJECT
public:
    explicit TFrmStockZong(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // "查看明细(&L)" and the double click: the item's rows in every storage.
    void BtLookClick();

    QAction* BtLookStock;

protected:
    const framework::QueryDescription& Statement(int shown) const override;
};

} // namespace ledgers
