#pragma once
// The sales order window "销售订单" (module FrmOrderOut): goods ordered by a client, with the
// advance "预收订金" received on it, and its conversions into a sales bill for what has not yet
// been delivered ("生成销售单(&O)") and into a new purchase order ("转进货订单(&J)").

#include "sales/orders/uOrderBase.h"

namespace sales {

class TFrmOrderOut : public TFrmOrderBase {
    Q_OBJECT
public:
    explicit TFrmOrderOut(QWidget* parent = nullptr);

    bills::TMyEdit* EditClient; // the partner edit
    QToolButton* SpeedButton3;  // storage picker
    QPushButton* BtData;        // "客户(&Z)"
    QPushButton* BtToSale;
    QPushButton* BtToInOrder;

    void ShowPartnerCard() override;
    void BtToSaleClick();
    void BtToInOrderClick();
};

} // namespace sales
