#pragma once
// The condition dialog of the stock-count and cost-adjustment lines: the period, the bill number,
// goods, storage (picked, or a code or a name typed), model, standard and brand.

#include "queries/stock/conditions/StockCondDialog.h"

namespace queries {

class TFrmStockCondDlt : public StockCondDialog {
    Q_OBJECT
public:
    explicit TFrmStockCondDlt(QWidget* parent = nullptr);

    QLineEdit* EditBillNo;
    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditBrand;
};

} // namespace queries
