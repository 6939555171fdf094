#include "bills/BillsMenu.h"

#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "framework/MenuWiring.h"

namespace bills {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmBillIn>(main, "Nin");
    // The purchase return is wired here when it comes ("NInT").
}

} // namespace bills
