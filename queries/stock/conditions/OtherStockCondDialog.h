#pragma once
// What the twin condition dialogs of the other stock-out and stock-in lines share: the period,
// the bill number, goods, storage, model, standard, the type of the bill kind (from its list or
// typed by hand, tested as it stands), department, clerk and brand. The twins differ only in the
// kind (its type column and list) and in a few labels.

#include "queries/stock/conditions/StockCondDialog.h"

class QComboBox;

namespace stock {
struct StockBillKind;
}

namespace queries {

class OtherStockCondDialog : public StockCondDialog {
    Q_OBJECT
public:
    struct Texts {
        const char* typeLabel;   // "出仓类型:"
        const char* typeSummary; // "出库类型:"
        const char* deptLabel;
        const char* clerkLabel;
    };
    OtherStockCondDialog(const stock::StockBillKind& kind, const Texts& texts, QWidget* parent);

    QLineEdit* EditBillNo;
    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QComboBox* EditType;
    QLineEdit* EditDept;
    QToolButton* BtDept; // the department picker, as in the sister dialogs
    QLineEdit* EditClerk;
    QToolButton* BtClerk;
    QLineEdit* EditBrand;
};

} // namespace queries
