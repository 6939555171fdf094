#pragma once
// "预收款对单结算" (module FrmFundGet1): an unsettled 收款 chosen through the finder and its amount
// distributed over the counterpart's open bills; the 收款 window's captions and look-ups.

#include "money/uAdvanceFund.h"

namespace money {

class TFrmFundGet1 : public TMDIAdvanceFund {
    Q_OBJECT
public:
    explicit TFrmFundGet1(QWidget* parent = nullptr);
};

} // namespace money
