#include "ledgers/LedgersMenu.h"

#include "framework/MenuWiring.h"
#include "framework/bases/ReadOnlyOptions.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "ledgers/browsers/uQryBill.h"
#include "ledgers/browsers/uQryFundBill.h"
#include "ledgers/accounts/uFareDlt.h"
#include "ledgers/accounts/uGetDlt.h"
#include "ledgers/accounts/uInComeDlt.h"
#include "ledgers/accounts/uOtherBankDlt.h"
#include "ledgers/accounts/uPayDlt.h"

namespace ledgers {

void WireMainWindow(core::TFrmMain& main)
{
    // 单据查询: the browser asks for its own conditions.
    framework::WireListItem<TFrmQryBill>(main, "N48");
    // The money-bill browser is modal and asks for its own conditions too.
    framework::WireModalItem<TFrmQryFundBill>(main, "N49");
    // 流水帐: the money lines.
    framework::WireQueryItem<TFrmGetDlt>(main, "NQryGetDlt");
    framework::WireQueryItem<TFrmPayDlt>(main, "NQryPayDlt");
    framework::WireQueryItem<TFrmFareDlt>(main, "NOtherFare");
    framework::WireQueryItem<TFrmInComeDlt>(main, "NOtherInCome");
    framework::WireQueryItem<TFrmOtherBankDlt>(main, "NOtherBankDlt");
    framework::SetBillViewer([](const QString& number, const framework::BillOpening& opening) {
        ShowBillReadOnly(number, opening);
    });
}

} // namespace ledgers
