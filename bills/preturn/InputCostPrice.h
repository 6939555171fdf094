#pragma once
// "输入库存成本价": asks the unit cost of goods that have no stock row in a storage yet, when a
// bill that issues goods is about to be saved. The caller sets the texts of EditGoods and
// EditStorage, runs the dialog and reads Confirmed and EnteredPrice.
//
// What it keeps true: Confirmed is true only after "确定" with a price above 0; every other way
// out (Esc, the close box) leaves it false. Nothing is written here: the caller stores the row.

#include "core/uBaseD.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bills {

class TFrmInputCostPrice : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmInputCostPrice(QWidget* parent = nullptr);

    QLabel* lbcaption;
    QLineEdit* EditGoods;
    QLineEdit* EditStorage;
    QLineEdit* EditPrice;
    QPushButton* BtOk;

    double EnteredPrice = 0;
    bool Confirmed = false;

    void SetupForm() override;
    void BtOkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace bills
