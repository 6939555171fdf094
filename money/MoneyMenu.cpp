#include "money/MoneyMenu.h"

#include "framework/MenuWiring.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"
#include "money/other/uOtherAddyf.h"
#include "money/other/uOtherAddzj.h"
#include "money/other/uOtherBank.h"
#include "money/other/uOtherDecyf.h"
#include "money/other/uOtherDecys.h"
#include "money/other/uOtherDeczj.h"
#include "money/other/uOtherFare.h"
#include "money/other/uOtherInCome.h"
#include "money/other/uOtherOutCome.h"
#include "money/other/uOtheraddys.h"

namespace money {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmFundGet>(main, "NFundGet");
    framework::WireBillItem<TFrmFundPay>(main, "NFundPay");

    // Expenses, other income and expenditure, bank transfers and the adjustments.
    framework::WireBillItem<TFrmOtherFare>(main, "NFundFare");
    framework::WireBillItem<TFrmOtherInCome>(main, "NFundOtherIn");
    framework::WireBillItem<TFrmOtherOutCome>(main, "NFundOtherOut");
    framework::WireBillItem<TFrmOtherBank>(main, "NFundBank");
    framework::WireBillItem<TFrmOtheraddys>(main, "NFundyszj");
    framework::WireBillItem<TFrmOtherDecys>(main, "NFundysjs");
    framework::WireBillItem<TFrmOtherAddyf>(main, "NFundyfzj");
    framework::WireBillItem<TFrmOtherdecyf>(main, "NFundyfjs");
    framework::WireBillItem<TFrmOtherAddzj>(main, "NFundzjzj");
    framework::WireBillItem<TFrmOtherDeczj>(main, "NFundzjjs");
}

} // namespace money
