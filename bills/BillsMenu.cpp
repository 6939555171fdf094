#include "bills/BillsMenu.h"

#include "core/uMain.h"

namespace bills {

void WireMainWindow(core::TFrmMain& main)
{
    // No goods-bill window of this subsystem is complete yet; the purchase bill and the purchase
    // return are wired here as they come ("Nin", "NInT").
    Q_UNUSED(main);
}

} // namespace bills
