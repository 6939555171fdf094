#include "ledgers/LedgersMenu.h"

#include "framework/bases/ReadOnlyOptions.h"
#include "framework/bases/uShowMess.h"
#include "framework/MenuWiring.h"
#include "ledgers/accounts/journals/uBankDlt.h"
#include "ledgers/accounts/journals/uOtherAccount.h"
#include "ledgers/accounts/lines/uFareDlt.h"
#include "ledgers/accounts/lines/uGetDlt.h"
#include "ledgers/accounts/lines/uInComeDlt.h"
#include "ledgers/accounts/lines/uOtherBankDlt.h"
#include "ledgers/accounts/lines/uPayDlt.h"
#include "ledgers/accounts/partners/uClientAcct.h"
#include "ledgers/accounts/partners/uGetClientDlt.h"
#include "ledgers/accounts/partners/uPaySupplierDlt.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/accounts/partners/uQryGetNot.h"
#include "ledgers/accounts/partners/uQryPay.h"
#include "ledgers/accounts/partners/uQryPayNot.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "ledgers/browsers/uQryBill.h"
#include "ledgers/browsers/uQryFundBill.h"
#include "ledgers/stock/uStock.h"
#include "ledgers/stock/uStockCang.h"
#include "ledgers/stock/uStockDlt.h"
#include "ledgers/stock/uStockTotal.h"
#include "ledgers/stock/uStockZong.h"

namespace ledgers {

namespace {

// An item whose window computes its first rows over the whole ledger: the right, the wait form
// over the computation (released also when it fails), the window's own opening.
template <typename W> void WireComputedItem(core::TFrmMain& main, const char* item)
{
    const core::MenuEntry& row = framework::MenuRow(item);
    main.SetItemHandler(row.name, [&main, &row] {
        framework::CheckItemRight(row);
        framework::TFrmShowMess wait(&main);
        wait.ShowNow();
        core::ShowMdiChild<W>()->OpenFromMenu();
    });
}

} // namespace

void WireMainWindow(core::TFrmMain& main)
{
    // 单据查询: the browser asks for its own conditions.
    framework::WireListItem<TFrmQryBill>(main, "N48");
    // The money-bill browser is modal and asks for its own conditions too.
    framework::WireModalItem<TFrmQryFundBill>(main, "N49");
    // 流水帐: the reconciliation of unit accounts and the money lines.
    framework::WireQueryItem<TFrmClientAcct>(main, "N20");
    framework::WireQueryItem<TFrmGetDlt>(main, "NQryGetDlt");
    framework::WireQueryItem<TFrmPayDlt>(main, "NQryPayDlt");
    framework::WireQueryItem<TFrmFareDlt>(main, "NOtherFare");
    framework::WireQueryItem<TFrmInComeDlt>(main, "NOtherInCome");
    framework::WireQueryItem<TFrmOtherBankDlt>(main, "NOtherBankDlt");
    // 现金银行.
    framework::WireQueryItem<TFrmBankDlt>(main, "NOtherBank");
    framework::WireQueryItem<TFrmOtherAccount>(main, "NOtherBankTotal");
    framework::SetBillViewer([](const QString& number, const framework::BillOpening& opening) {
        ShowBillReadOnly(number, opening);
    });

    // 库存报表.
    framework::WireQueryItem<TFrmStock>(main, "NQryStockQuick");
    framework::WireQueryItem<TFrmStockZong>(main, "NQryStockZong");
    framework::WireQueryItem<TFrmStockDlt>(main, "NQryStockDlt");
    framework::WireQueryItem<TFrmStockCang>(main, "N35");
    WireComputedItem<TFrmStockTotal>(main, "NQryStockTotal");

    // 应收帐, 应付帐.
    WireComputedItem<TFrmGet>(main, "NQryGetTotal");
    framework::WireQueryItem<TFrmGetClientDlt>(main, "NQryGetClientdlt");
    framework::WireQueryItem<TFrmGetNot>(main, "N5");
    WireComputedItem<TFrmPay>(main, "NQryPayTotal");
    framework::WireQueryItem<TFrmPaySupplierDlt>(main, "NQryPaySupDlt");
    framework::WireQueryItem<TFrmPayNot>(main, "N32");
}

} // namespace ledgers
