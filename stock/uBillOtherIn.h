#pragma once
// The other stock receipt "其他入仓单" (module FrmBillOtherIn): gains, returned loans, gifts received and the like entering stock at its cost. It is the stock-bill window with its kind's row.

#include "stock/uStockBill.h"

namespace stock {

class TFrmBillOtherIn : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillOtherIn(QWidget* parent = nullptr);
};

} // namespace stock
