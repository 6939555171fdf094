#pragma once
// The condition dialog of the finished-product receipts, material issues and material returns:
// the period, the bill number, goods, storage, department, clerk, model, standard and brand.

#include "queries/stock/conditions/StockCondDialog.h"

namespace queries {

class TFrmProdInCond : public StockCondDialog {
    Q_OBJECT
public:
    explicit TFrmProdInCond(QWidget* parent = nullptr);

    QLineEdit* EditBillNo;
    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QLineEdit* EditDept;
    QToolButton* BtDept;
    QLineEdit* EditClerk;
    QToolButton* BtClerk;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditBrand;
};

} // namespace queries
