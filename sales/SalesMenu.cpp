#include "sales/SalesMenu.h"

#include "framework/MenuWiring.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"

namespace sales {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmBillOut>(main, "NOut");
    framework::WireBillItem<TFrmBillOutT>(main, "NOutT");
}

} // namespace sales
