#pragma once
// The material return "退料入仓单" (module FrmBillMatIn): materials brought back, in the goods ledger a negative issue. It is the stock-bill window with its kind's row.

#include "stock/uStockBill.h"

namespace stock {

class TFrmBillMatIn : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillMatIn(QWidget* parent = nullptr);
};

} // namespace stock
