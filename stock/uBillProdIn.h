#pragma once
// The finished-product receipt "产品入仓单" (module FrmBillProdIn): goods the firm's own workshop
// finished, entering each line's storage at the unit cost typed on the line. It is the stock-bill
// window with its kind's row.

#include "stock/uStockBill.h"

namespace stock {

class TFrmBillProdIn : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillProdIn(QWidget* parent = nullptr);
};

} // namespace stock
