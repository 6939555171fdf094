#pragma once
// The condition dialog of the assembly and disassembly lines: the period, goods, storage (picked or
// by name, never a typed code), the clerk of the bill, department and the bill number.

#include "queries/stock/conditions/StockCondDialog.h"

namespace queries {

class TFrmCombCondDlt : public StockCondDialog {
    Q_OBJECT
public:
    explicit TFrmCombCondDlt(QWidget* parent = nullptr);

    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QLineEdit* EditClerk;
    QToolButton* BtClerk;
    QLineEdit* EditDept;
    QToolButton* BtDept;
    QLineEdit* EditBillNo;
};

} // namespace queries
