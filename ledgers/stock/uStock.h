#pragma once
// "实时库存明细(分仓)": one row per goods item and storage from QueryStock, a goods-category tree
// beside the grid (a click lists the category and its sub-categories), re-valuation by a price
// basis, the deletion of an empty stock row and a drill into the stock ledger of the row.

#include "ledgers/stock/StockValueQuery.h"

class QAction;
class QTreeWidget;

namespace ledgers {

class TFrmStock : public StockValueQuery {
    Q_OBJECT
public:
    explicit TFrmStock(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void SetupForm() override;
    void TvtempClick();
    void BtDeleteClick();
    // "查看明细(&L)" and the double click: the ledger of the row's goods item and storage.
    void BtLookClick();
    // The rows of one goods item in every storage (the drill of the all-storage window).
    void ShowGoods(const QString& goodsId);

    QTreeWidget* Tvtemp;
    QAction* BtDelete;
    QAction* BtLookLedger;

protected:
    const framework::QueryDescription& Statement(int shown) const override;

private:
    void buildTree();
};

} // namespace ledgers
