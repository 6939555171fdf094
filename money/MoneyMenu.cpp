#include "money/MoneyMenu.h"

#include "framework/MenuWiring.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"

#include "money/basedata/uBriefSetData.h"
#include "money/basedata/uFareData.h"
#include "money/basedata/uOtherTypeData.h"
#include "money/basedata/uPayModeData.h"

namespace money {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmFundGet>(main, "NFundGet");
    framework::WireBillItem<TFrmFundPay>(main, "NFundPay");

    // The money base data.
    framework::WireListItem<TFrmFareData>(main, "NFareSet");
    framework::WireListItem<TFrmOtherTypeData>(main, "NOtherTypeSet");
    framework::WireListItem<TFrmBriefSetData>(main, "N37");
    framework::WireListItem<TFrmPayModeData>(main, "NPayModeSet");
}

} // namespace money
