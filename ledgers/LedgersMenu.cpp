#include "ledgers/LedgersMenu.h"

#include "framework/MenuWiring.h"
#include "framework/bases/ReadOnlyOptions.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "ledgers/browsers/uQryBill.h"

namespace ledgers {

void WireMainWindow(core::TFrmMain& main)
{
    // 单据查询: the browser asks for its own conditions.
    framework::WireListItem<TFrmQryBill>(main, "N48");
    framework::SetBillViewer([](const QString& number, const framework::BillOpening& opening) {
        ShowBillReadOnly(number, opening);
    });
}

} // namespace ledgers
