#include "framework/FrameworkMenu.h"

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

// A list window: the browse right on the module as the menu names it, then the window.
template <typename T> void wireList(core::TFrmMain& main, const char* item, const char* moduleId)
{
    main.SetItemHandler(QString::fromLatin1(item), [moduleId] {
        if (!core::CheckRight(QString::fromLatin1(moduleId), QStringLiteral("RBrow"), true))
            sys::Abort();
        core::ShowMdiChild<T>();
    });
}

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
    wireList<TFrmGoodsData>(main, "NGoodsSet", "frmGoodsData");
    wireList<TFrmClientData>(main, "NClientSet", "frmClientData");
    wireList<TFrmDepartmentData>(main, "NDepartmentData", "FrmDepartmentData");
    wireList<TFrmOperationerData>(main, "NOperationerSet", "frmOperationerData");
    wireList<TFrmStorageData>(main, "NStorageSet", "frmStorageData");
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
