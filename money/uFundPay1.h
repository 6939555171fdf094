#pragma once
// "预付款对单结算" (module FrmFundPay1): an unsettled 付款 chosen through the finder and its amount
// distributed over the counterpart's open bills; the 付款 window's captions and look-ups.

#include "money/uAdvanceFund.h"

namespace money {

class TFrmFundPay1 : public TMDIAdvanceFund {
    Q_OBJECT
public:
    explicit TFrmFundPay1(QWidget* parent = nullptr);
};

} // namespace money
