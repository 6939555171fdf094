#pragma once
// The payment "付款单" (module FrmFundPay): money paid to a supplier, settled against the
// supplier's open purchase bills, purchase returns and opening debt; the mirror of the receipt.

#include "money/uBaseFund.h"

namespace money {

class TFrmFundPay : public TMDIBaseFund {
    Q_OBJECT
public:
    explicit TFrmFundPay(QWidget* parent = nullptr);
    void SetupForm() override;

    bills::TMyEdit* EditSupplier; // the counterpart edit under the payment's name
};

// The captions, hints and look-up targets of the payment, which the advance settlement shares.
void DressAsPayment(TMDIBaseFund& window);

} // namespace money
