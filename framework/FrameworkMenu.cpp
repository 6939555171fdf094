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

namespace
{

// A category dialog: no right; modal with the main window as owner.
template <typename T> void wireCategories(core::TFrmMain& main, const char* item)
{
    main.SetItemHandler(QString::fromLatin1(item), [&main] {
        T dialog(&main);
        ui::DialogService::exec(&dialog);
    });
}

} // namespace

void WireMainWindow(core::TFrmMain& main)
{
    WireListItem<TFrmGoodsData>(main, "NGoodsSet", "frmGoodsData");
    WireListItem<TFrmClientData>(main, "NClientSet", "frmClientData");
    WireListItem<TFrmDepartmentData>(main, "NDepartmentData", "FrmDepartmentData");
    WireListItem<TFrmOperationerData>(main, "NOperationerSet", "frmOperationerData");
    WireListItem<TFrmStorageData>(main, "NStorageSet", "frmStorageData");
    wireCategories<TFrmGoodsSort>(main, "NGoodsSort");
    wireCategories<TFrmClientSort>(main, "NClientSort");
    // "物价调整": the run right on the price list, then the list modally over the main window.
    main.SetItemHandler(QStringLiteral("NChangePrice"), [&main] {
        if (!core::CheckRight(QStringLiteral("FrmChangePrice"), QStringLiteral("RRun"), true)) sys::Abort();
        TFrmChangePrice dialog(&main);
        ui::DialogService::exec(&dialog);
    });
}

} // namespace framework
