#include "ledgers/LedgersMenu.h"

#include "framework/bases/ReadOnlyOptions.h"
#include "ledgers/browsers/ReadOnlyBillView.h"

namespace ledgers {

void WireMainWindow(core::TFrmMain&)
{
    framework::SetBillViewer([](const QString& number, const framework::BillOpening& opening) {
        ShowBillReadOnly(number, opening);
    });
}

} // namespace ledgers
