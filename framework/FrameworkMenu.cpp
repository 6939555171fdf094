/*
 * Connects the base-data menu items to the windows they open, using the wiring template that fits
 * each kind of item: list, category dialog or modal dialog.
 */
#include "framework/FrameworkMenu.h"
#include "framework/MenuWiring.h"

#include "core/uDMData.h"
#include "core/uMain.h"
#include "framework/basedata/uClientData.h"
#include "framework/categories/uClientSort.h"
#include "framework/basedata/uDepartmentData.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/basedata/uOperationerData.h"
#include "framework/basedata/uStorageData.h"
#include "framework/pricechanges/uChangePrice.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

namespace framework
{

// The names have to match rows of the menu table exactly; MenuRow throws a logic_error for an
// unknown one, so a misspelt name shows when the menu is wired, not when the item is clicked.
void WireMainWindow(core::TFrmMain& main)
{
    WireListItem<TFrmGoodsData>(main, "NGoodsSet");
    WireListItem<TFrmClientData>(main, "NClientSet");
    WireListItem<TFrmDepartmentData>(main, "NDepartmentData");
    WireListItem<TFrmOperationerData>(main, "NOperationerSet");
    WireListItem<TFrmStorageData>(main, "NStorageSet");
    WireCategoryItem<TFrmGoodsSort>(main, "NGoodsSort");
    WireCategoryItem<TFrmClientSort>(main, "NClientSort");
    WireModalItem<TFrmChangePrice>(main, "NChangePrice");
}

} // namespace framework
