#pragma once
// The receipt "收款单" (module FrmFundGet): money received from a client, settled against the
// client's open sales bills, sales returns and opening debt. Everything but its captions, its
// print files and the bills it opens for a look is the settlement base's.

#include "money/uBaseFund.h"

namespace money {

class TFrmFundGet : public TMDIBaseFund {
    Q_OBJECT
public:
    explicit TFrmFundGet(QWidget* parent = nullptr);
    void SetupForm() override;
};

// The captions, hints and look-up targets of the receipt, which the advance settlement shares.
void DressAsReceipt(TMDIBaseFund& window);

} // namespace money
