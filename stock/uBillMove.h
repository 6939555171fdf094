#pragma once
// The transfer "调 拨 单" (module FrmBillMove): goods leave the out storage at its cost and enter the in storage at the line amount. It is the stock-bill window with its kind's row.

#include "stock/uStockBill.h"

namespace stock {

class TFrmBillMove : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillMove(QWidget* parent = nullptr);
};

} // namespace stock
