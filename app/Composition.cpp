#include "app/Composition.h"

#include "admin/AdminMenu.h"
#include "bills/BillsMenu.h"
#include "core/uMain.h"
#include "framework/FrameworkMenu.h"
#include "ledgers/LedgersMenu.h"
#include "library/layouts/FrmSelect.h"
#include "library/print/engine/PrintGridState.h"
#include "library/print/export/FrmTranOut.h"
#include "money/MoneyMenu.h"
#include "periods/PeriodsMenu.h"
#include "queries/QueriesMenu.h"
#include "queries/sales/uQryOutGoodsDlt.h"
#include "sales/SalesMenu.h"
#include "sales/uBillOut.h"
#include "sms/SmsMenu.h"
#include "stock/StockMenu.h"

namespace app {

void WireSubsystems(core::TFrmMain& main)
{
    // The library's report functions and page functions, entered once for every report of the
    // program (bills and lists may call them as the grid printing does).
    qv::RegisterGridPrintFunctions();
    // "数据输出" of every data grid's title menu opens the export dialog, which lies above the grids.
    qv::RegisterGridExportDialog();
    // The edit buttons of the grids and the library's edits run the layout tables' field lookup,
    // which lies above them.
    qv::RegisterFieldLookup();
    framework::WireMainWindow(main);
    bills::WireMainWindow(main);
    sales::WireMainWindow(main);
    // The sales bill reaches the sales-lines window of the queries only through this opener.
    sales::SetSalesHistoryOpener([](const sales::SalesHistoryRequest& r) {
        queries::ShowSalesHistory(r.Where, r.DateCaption, r.CaptionText);
    });
    stock::WireMainWindow(main);
    money::WireMainWindow(main);
    ledgers::WireMainWindow(main);
    queries::WireMainWindow(main);
    periods::WireMainWindow(main);
    admin::WireMainWindow(main);
    sms::WireMainWindow(main);
}

} // namespace app
