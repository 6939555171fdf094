#pragma once
// The purchase order window "采购订单" (module FrmOrderIn): goods ordered from a supplier, with
// the prepayment "预付订金" paid on it, and its conversion into a purchase bill for what has not
// yet been received ("生成进货单(&O)").

#include "sales/orders/uOrderBase.h"

namespace sales {

class TFrmOrderIn : public TFrmOrderBase {
    Q_OBJECT
public:
    explicit TFrmOrderIn(QWidget* parent = nullptr);

    bills::TMyEdit* EditSupplier; // the partner edit
    QToolButton* SpeedButton5;    // storage picker
    QPushButton* SpeedButton3;    // "供应商(&Z)"
    QPushButton* BtToIn;

    void ShowPartnerCard() override;
    void BtToInClick();
};

} // namespace sales
