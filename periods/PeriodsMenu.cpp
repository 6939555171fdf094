#include "periods/PeriodsMenu.h"

#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "periods/uBackupExit.h"
#include "periods/uClearData.h"
#include "periods/uMonthStat.h"
#include "periods/uMonthStatRe.h"
#include "platform/ui/DialogService.h"

namespace periods
{

void WireMainWindow(core::TFrmMain& main)
{
    main.BackupOnExit = [&main] {
        TFrmBackupExit dialog(&main);
        ui::DialogService::exec(&dialog);
    };
    framework::WireModalItem<TFrmMonthStat>(main, "NMonStat");
    framework::WireModalItem<TFrmMonthStatRe>(main, "NMonstatT");
    framework::WireModalItem<TFrmClearData>(main, "NClearData");
}

} // namespace periods
