/*
 * Pairs four main-window items, by name, with the form types they open, so another item needs its
 * form's include and one more call here.
 */
#include "sales/SalesMenu.h"

#include "framework/MenuWiring.h"
#include "sales/orders/uOrderIn.h"
#include "sales/orders/uOrderOut.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"

namespace sales {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmBillOut>(main, "NOut");
    framework::WireBillItem<TFrmBillOutT>(main, "NOutT");

    framework::WireBillItem<TFrmOrderIn>(main, "NInOrder");
    framework::WireBillItem<TFrmOrderOut>(main, "NOutOrder");
}

} // namespace sales
