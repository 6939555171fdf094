#include "money/MoneyMenu.h"

#include "framework/MenuWiring.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"
#include "money/uFundGet1.h"
#include "money/uFundPay1.h"

namespace money {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmFundGet>(main, "NFundGet");
    framework::WireBillItem<TFrmFundPay>(main, "NFundPay");

    // The advance settlements.
    framework::WireBillItem<TFrmFundGet1>(main, "NFundGet1");
    framework::WireBillItem<TFrmFundPay1>(main, "NFundPay1");
}

} // namespace money
