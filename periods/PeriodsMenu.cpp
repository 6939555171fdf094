/*
 * Attaches dialogs to the main window: a backup prompt through its exit callback and six modal
 * forms through menu items found by name. The start-of-accounts dialog has its own function and is
 * not wired here.
 */
#include "periods/PeriodsMenu.h"

#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "periods/uBackupExit.h"
#include "periods/uClearData.h"
#include "periods/uMonthStat.h"
#include "periods/uMonthStatRe.h"
#include "periods/uDateStat.h"
#include "periods/uStartAcct.h"
#include "periods/uUpData.h"
#include "periods/uYearStat.h"
#include "platform/ui/DialogService.h"

namespace periods
{

void WireMainWindow(core::TFrmMain& main)
{
    // The callback holds a reference to the window that owns it. The dialog is a local, so it is
    // destroyed when exec returns, before its parent.
    main.BackupOnExit = [&main] {
        TFrmBackupExit dialog(&main);
        ui::DialogService::exec(&dialog);
    };
    framework::WireModalItem<TFrmMonthStat>(main, "NMonStat");
    framework::WireModalItem<TFrmMonthStatRe>(main, "NMonstatT");
    framework::WireModalItem<TFrmClearData>(main, "NClearData");
    framework::WireModalItem<TFrmYearStat>(main, "NYearStat");
    framework::WireModalItem<TFrmDateStat>(main, "NDateStat");
    framework::WireModalItem<TFrmUpData>(main, "Nupdata");
}

void NStartAcctClick(core::TFrmMain& main)
{
    TFrmStartAcct dialog(&main);
    ui::DialogService::exec(&dialog);
}

} // namespace periods
