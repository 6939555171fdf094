#pragma once
// The material issue "领料出仓单" (module FrmBillMatOut): materials taken out of stock, typed or loaded from a recipe. It is the stock-bill window with its kind's row.

#include "stock/uStockBill.h"

namespace stock {

class TFrmBillMatOut : public TFrmStockBill {
    Q_OBJECT
public:
    explicit TFrmBillMatOut(QWidget* parent = nullptr);
};

} // namespace stock
