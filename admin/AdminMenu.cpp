/*
 * Binds the administration menu items to the rights dialog, the settings dialog and the backup,
 * restore and repair commands. The handlers hold the main window by reference, so it must outlive
 * them.
 */
#include "admin/AdminMenu.h"

#include "admin/SystemCommands.h"
#include "admin/uParameter.h"
#include "admin/uRightSet.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

namespace admin {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireModalItem<TFrmRightSet>(main, "NOperatorRight");
    main.SetItemHandler(QStringLiteral("NParameter"), [&main] {
        // Abort leaves the handler, so without the right neither the dialog nor the caption update
        // follows.
        if (!core::CheckRight(QStringLiteral("FrmParameter"), QStringLiteral("Rrun"), true)) sys::Abort();
        {
            // The block destroys the dialog before the caption is refreshed.
            TFrmParameter dialog(&main);
            ui::DialogService::exec(&dialog);
        }
        main.ShowSessionCaption(QStringLiteral("    "));
    });
    main.SetItemHandler(QStringLiteral("NBackup"), [&main] { BackupData(&main); });
    main.SetItemHandler(QStringLiteral("NRestore"), [&main] { RestoreData(&main); });
    main.SetItemHandler(QStringLiteral("N23"), [&main] { RepairData(&main); });
}

} // namespace admin
