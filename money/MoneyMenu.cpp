#include "money/MoneyMenu.h"

#include "framework/MenuWiring.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"

namespace money {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmFundGet>(main, "NFundGet");
    framework::WireBillItem<TFrmFundPay>(main, "NFundPay");
}

} // namespace money
