#pragma once
// The other stock issue "其他出仓单" (module FrmBillOtherOut): losses, loans, gifts and the like leaving stock at its cost. It is the stock-bill window with its kind's row.

#include "stock/uStockBill.h"

namespace stock {

class TFrmBillOtherOut : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillOtherOut(QWidget* parent = nullptr);
};

} // namespace stock
