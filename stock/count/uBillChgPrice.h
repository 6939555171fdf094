#pragma once
// The cost-price adjustment "调 价 单" (module FrmBillChgPrice): sets a new moving-average cost
// price for goods in one storage. It is the stock-bill window with the adjustment's row: the
// line's quantity starts as the storage's stock and its old price (Price1) as the stock's cost,
// the new price is typed. The start-up alert fills a new bill through its public controls: the
// header storage EditStorage and the lines AdoqBillDlt.
//
// What it keeps true:
// - A saved adjustment is never edited or copied; it posts at every save and its delete undoes
//   it, whatever the audit setting says.
// - A line may not revalue more than a positive stock of its goods in the storage.

#include "stock/count/ChgPriceRules.h"
#include "stock/uStockBill.h"

namespace stock {

class TFrmBillChgPrice : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillChgPrice(QWidget* parent = nullptr);

    ChgPriceRules PriceRules;

    void LockColumns() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    bool CheckBeforeSave() override;
    bool CheckBeforeDelete() override { return true; }
};

} // namespace stock
