#include "bills/BillsMenu.h"

#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "framework/MenuWiring.h"

namespace bills {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmBillIn>(main, "Nin");
    framework::WireBillItem<TFrmBillInT>(main, "NInT");
}

} // namespace bills
