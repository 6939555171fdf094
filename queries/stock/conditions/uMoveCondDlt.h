#pragma once
// The condition dialog of the transfer lines: the period, the bill or original number, goods, the
// storages issued from and received into (a picked storage or a storage's name, never a typed
// code), model, standard, department, clerk and brand.

#include "queries/stock/conditions/StockCondDialog.h"

namespace queries {

class TFrmMoveCondDlt : public StockCondDialog {
    Q_OBJECT
public:
    explicit TFrmMoveCondDlt(QWidget* parent = nullptr);

    QLineEdit* EditBillNo;
    QLineEdit* EditStorage1;
    QToolButton* BtStorage1;
    QLineEdit* EditStorage2;
    QToolButton* BtStorage2;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditDept;
    QLineEdit* EditClerk;
    QToolButton* BtClerk; // the staff picker, as in the sister dialogs
    QLineEdit* EditBrand;
};

} // namespace queries
