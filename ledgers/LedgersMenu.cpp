#include "ledgers/LedgersMenu.h"

#include "framework/MenuWiring.h"
#include "framework/bases/ReadOnlyOptions.h"
#include "framework/bases/uShowMess.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "ledgers/browsers/uQryBill.h"
#include "ledgers/browsers/uQryFundBill.h"
#include "ledgers/accounts/uFareDlt.h"
#include "ledgers/accounts/uGetDlt.h"
#include "ledgers/accounts/uInComeDlt.h"
#include "ledgers/accounts/uOtherBankDlt.h"
#include "ledgers/accounts/uPayDlt.h"
#include "ledgers/stock/uStock.h"
#include "ledgers/stock/uStockCang.h"
#include "ledgers/stock/uStockDlt.h"
#include "ledgers/stock/uStockTotal.h"
#include "ledgers/stock/uStockZong.h"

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

    // 库存报表.
    framework::WireQueryItem<TFrmStock>(main, "NQryStockQuick");
    framework::WireQueryItem<TFrmStockZong>(main, "NQryStockZong");
    framework::WireQueryItem<TFrmStockDlt>(main, "NQryStockDlt");
    framework::WireQueryItem<TFrmStockCang>(main, "N35");
    const core::MenuEntry& totals = framework::MenuRow("NQryStockTotal");
    main.SetItemHandler(totals.name, [&main, &totals] {
        framework::CheckItemRight(totals);
        framework::TFrmShowMess wait(&main);
        wait.ShowNow();
        core::ShowMdiChild<TFrmStockTotal>()->OpenFromMenu();
    });
}

} // namespace ledgers
