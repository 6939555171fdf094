#include "app/Composition.h"

#include "admin/AdminMenu.h"
#include "bills/BillsMenu.h"
#include "core/uMain.h"
#include "framework/FrameworkMenu.h"
#include "periods/PeriodsMenu.h"

namespace app {

void WireSubsystems(core::TFrmMain& main)
{
    framework::WireMainWindow(main);
    bills::WireMainWindow(main);
    periods::WireMainWindow(main);
    admin::WireMainWindow(main);
}

} // namespace app
