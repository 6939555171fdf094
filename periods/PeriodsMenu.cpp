#include "periods/PeriodsMenu.h"

#include "core/uMain.h"
#include "periods/uBackupExit.h"
#include "platform/ui/DialogService.h"

namespace periods {

void WireMainWindow(core::TFrmMain& main)
{
    main.BackupOnExit = [&main] {
        TFrmBackupExit dialog(&main);
        ui::DialogService::exec(&dialog);
    };
}

} // namespace periods
