/*
 * Ties named items of the main menu to the form classes of the stock module. The form class is a
 * template argument, so this unit includes the header of each form it wires, and a new item needs
 * both its include and its call here.
 */
#include "stock/StockMenu.h"

#include "framework/MenuWiring.h"
#include "stock/count/uBillChgPrice.h"
#include "stock/count/uBillCheck.h"
#include "stock/count/uFirstStock.h"
#include "stock/uBillMatIn.h"
#include "stock/uBillMatOut.h"
#include "stock/uBillMove.h"
#include "stock/uBillOtherIn.h"
#include "stock/uBillOtherOut.h"
#include "stock/uBillProdIn.h"

#include "stock/production/uBillComb.h"
#include "stock/production/uBillMix.h"

namespace stock {

void WireMainWindow(core::TFrmMain& main)
{
    // The item is given by its name as plain text, which the compiler cannot check: renaming a
    // menu item means changing the string here as well.
    framework::WireBillItem<TFrmBillMove>(main, "NMove");
    framework::WireBillItem<TFrmBillOtherIn>(main, "NOtherIn");
    framework::WireBillItem<TFrmBillOtherOut>(main, "NOtherOut");
    framework::WireBillItem<TFrmBillMatOut>(main, "NMatOut");
    framework::WireBillItem<TFrmBillMatIn>(main, "NMatIn");
    framework::WireBillItem<TFrmBillProdIn>(main, "NProdIn");

    framework::WireBillItem<TFrmBillMix>(main, "NMix");
    framework::WireBillItem<TFrmBillComb>(main, "NComb");

    // Stock counts, cost-price adjustments and opening stock.
    framework::WireBillItem<TFrmBillCheck>(main, "NCheck");
    framework::WireBillItem<TFrmBillChgPrice>(main, "NChgPrice");
    framework::WireListItem<TFrmFirstStock>(main, "NFirstStock");
}

} // namespace stock
