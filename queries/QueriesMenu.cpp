/*
 * Ties report items of the main menu to their windows. WireMainWindow runs through a flat list in
 * which the template argument is the window class and the string is the name of a menu item. Most
 * rows go through framework::WireQueryItem, two go through WireCrossTable, and the stock
 * distribution gets a handler written out by hand that checks the right itself. No row uses the
 * result of another; what matters is that each name meets its own class.
 */
#include "queries/QueriesMenu.h"

#include "framework/MenuWiring.h"
#include "queries/purchase/uQryBuyBackGoods.h"
#include "queries/purchase/uQryBuyBackSupplier.h"
#include "queries/purchase/uQryInBack.h"
#include "queries/purchase/uQryInDept.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/purchase/uQryInOperationer.h"
#include "queries/purchase/uQryInOperationerDlt.h"
#include "queries/purchase/uQryInOrder.h"
#include "queries/purchase/uQryInSupPrice.h"
#include "queries/purchase/uQryInSupplier.h"
#include "queries/purchase/uQryInSupplierDec.h"
#include "queries/purchase/uQryInSupplierDlt.h"
#include "queries/sales/uQryOutBack.h"
#include "queries/sales/uQryOutClient.h"
#include "queries/sales/uQryOutClientDec.h"
#include "queries/sales/uQryOutClientDlt.h"
#include "queries/sales/uQryOutClientGain.h"
#include "queries/sales/uQryOutClientList.h"
#include "queries/sales/uQryOutDept.h"
#include "queries/sales/uQryOutGain.h"
#include "queries/sales/uQryOutGainDlt.h"
#include "queries/sales/uQryOutGoods.h"
#include "queries/sales/uQryOutGoodsDlt.h"
#include "queries/sales/uQryOutGoodsList.h"
#include "queries/sales/uQryOutOperationerList.h"
#include "queries/sales/uQryOutOperationerSale.h"
#include "queries/sales/uQryOutOrder.h"
#include "queries/sales/uQryOutOrderBill.h"
#include "queries/sales/uQrySaleBackClient.h"
#include "queries/sales/uQrySaleBackGoods.h"
#include "queries/sales/statistics/uDaySaleStat2.h"
#include "queries/sales/statistics/uMonGsSale.h"
#include "queries/sales/statistics/uMonSaleStat.h"
#include "queries/sales/statistics/uMonSaleStat2.h"
#include "queries/sales/statistics/uOutGainStat.h"
#include "queries/sales/statistics/uYearSaleStat.h"
#include "queries/stock/uQryCheckGoods.h"
#include "queries/stock/uQryChgPriceGoods.h"
#include "queries/stock/uQryCombGoods.h"
#include "queries/stock/uQryMatInGoods.h"
#include "queries/stock/uQryMatOutDept.h"
#include "queries/stock/uQryMatOutDeptZ.h"
#include "queries/stock/uQryMatOutGoods.h"
#include "queries/stock/uQryMatOutGoodsZ.h"
#include "queries/stock/uQryMoveGoods.h"
#include "queries/stock/uQryOtherInGoods.h"
#include "queries/stock/uQryOtherOutGoods.h"
#include "queries/stock/uQryProdInGoods.h"
#include "queries/statistics/periods/uMonAcctStat.h"
#include "queries/statistics/periods/uMonAcctStat1.h"
#include "queries/statistics/periods/uMonGainStat.h"
#include "queries/statistics/periods/uMonGainStat1.h"
#include "queries/statistics/periods/uMonStat.h"
#include "queries/statistics/uQryFareDept.h"
#include "queries/statistics/uQryFareOpr.h"
#include "queries/statistics/uQryFareZong.h"
#include "queries/stock/uStockfb.h"

namespace queries {

// The compiler checks the window class but not the item name, which is a plain string: a misspelt
// name, or two classes swapped between rows, still builds. A new window needs its header included
// above and a row here.
void WireMainWindow(core::TFrmMain& main)
{
    // 销售报表.
    framework::WireQueryItem<TFrmOutGoodsList>(main, "NOutGoodsList");
    framework::WireQueryItem<TFrmOutClientList>(main, "NOutClientList");
    framework::WireQueryItem<TFrmOutOperationerList>(main, "NOutOperationerList");
    framework::WireQueryItem<TFrmOutClient>(main, "NQryOutClient");
    framework::WireQueryItem<TFrmOutGoods>(main, "NQryOutGoods");
    framework::WireQueryItem<TFrmOutDept>(main, "NQryOutDept");
    framework::WireQueryItem<TFrmOutClientDlt>(main, "NQryOutClientDlt");
    framework::WireQueryItem<TFrmOutGoodsDlt>(main, "NQryOutGoodsDlt");
    // Item and class names differ here, so a search for one does not suggest the other: NQryOutyh
    // belongs to TFrmOutClientDec, as NInSupplieryh does to TFrmInSupplierDec further down.
    framework::WireQueryItem<TFrmOutClientDec>(main, "NQryOutyh");
    // Items such as N45 have a name that says nothing of the window; this row is what links it
    // with TFrmOutGainDlt.
    framework::WireQueryItem<TFrmOutGainDlt>(main, "N45");
    framework::WireQueryItem<TFrmOutGain>(main, "NQryOutGain");
    framework::WireQueryItem<TFrmOutClientGain>(main, "NOutClientGain");
    framework::WireQueryItem<TFrmOutOperationersa>(main, "NQryOutOperationer");
    framework::WireQueryItem<TFrmOutOrder>(main, "NQryOutOrder");
    framework::WireQueryItem<TFrmSaleBackGoods>(main, "NQrySaleBack");
    framework::WireQueryItem<TFrmSaleBackClient>(main, "NQrySaleBackClient");
    framework::WireQueryItem<TFrmOutBack>(main, "NQryOutBack");
    framework::WireQueryItem<TFrmMonGsSale>(main, "NQryMonGsSale");
    // NOutOprGain takes TFrmOutGainStat, not TFrmOutGain, which belongs to NQryOutGain above.
    framework::WireQueryItem<TFrmOutGainStat>(main, "NOutOprGain");
    framework::WireQueryItem<TFrmMonSaleStat>(main, "NQryMonSale");
    framework::WireQueryItem<TFrmYearSaleStat>(main, "NQryYearSale");
    // 统计报表.
    framework::WireQueryItem<TFrmDaySaleStat2>(main, "NQryDayOutStat");
    framework::WireQueryItem<TFrmMonSaleStat2>(main, "NQryMonthOutStat");
    // The suffixes cross: NMonGainStat takes the class ending in 1, while the plain
    // TFrmMonGainStat hangs on N50 below. NMonAcctStat and N53 are paired the same way, so
    // matching item and class by name would swap the windows.
    framework::WireQueryItem<TFrmMonGainStat1>(main, "NMonGainStat");
    framework::WireQueryItem<TFrmMonAcctStat1>(main, "NMonAcctStat");
    framework::WireQueryItem<TFrmMonGainStat>(main, "N50");
    framework::WireQueryItem<TFrmMonAcctStat>(main, "N53");
    framework::WireQueryItem<TFrmMonStat>(main, "NQryMonStat");
    // 进货报表.
    framework::WireQueryItem<TFrmINSupplierDlt>(main, "NQryInSupplierDlt");
    framework::WireQueryItem<TFrmINSupplier>(main, "NQryInSupplier");
    framework::WireQueryItem<TFrmInSupplierDec>(main, "NInSupplieryh");
    framework::WireQueryItem<TFrmINGoodsDlt>(main, "NQryInGoodsDlt");
    framework::WireQueryItem<TFrmINGoods>(main, "NQryInGoods");
    framework::WireQueryItem<TFrmINDept>(main, "NQryInDept");
    framework::WireQueryItem<TFrmINOperationerDlt>(main, "NQryInOperationerDlt");
    framework::WireQueryItem<TFrmINOperationer>(main, "NQryInOperationer");
    framework::WireQueryItem<TFrmINSupPrice>(main, "NQryInPrice");
    framework::WireQueryItem<TFrmINOrder>(main, "NQryInOrder");
    framework::WireQueryItem<TFrmBuyBackGoods>(main, "N68");
    framework::WireQueryItem<TFrmBuyBackSupplier>(main, "N69");
    framework::WireQueryItem<TFrmINBack>(main, "NQryInBack");

    // 库存报表: stock movements, production and materials.
    framework::WireQueryItem<TFrmMoveGoods>(main, "NQryMoveGoods");
    framework::WireQueryItem<TFrmOtherOutGoods>(main, "NQryOtherOutGoods");
    framework::WireQueryItem<TFrmOtherInGoods>(main, "NQryOtherInGoods");
    framework::WireQueryItem<TFrmCheckGoods>(main, "N36");
    framework::WireQueryItem<TFrmProdInGoods>(main, "NQryProdIn");
    framework::WireQueryItem<TFrmCombGoods>(main, "NQryGoodsComb");
    // Classes with and without the final Z are separate windows: N54 and N60 take the Dept pair,
    // NQryMatOutZ and NQryMatOut the Goods pair.
    framework::WireQueryItem<TFrmMatOutDeptZ>(main, "N54");
    framework::WireQueryItem<TFrmMatOutDept>(main, "N60");
    framework::WireQueryItem<TFrmMatOutGoodsZ>(main, "NQryMatOutZ");
    framework::WireQueryItem<TFrmMatOutGoods>(main, "NQryMatOut");
    framework::WireQueryItem<TFrmMatInGoods>(main, "N63");
    framework::WireQueryItem<TFrmChgPriceGoods>(main, "NQryChgPriceGoods");
    // The row is held by reference and the handler below keeps that reference, as it does main, so
    // both must live as long as the menu item can be clicked.
    const core::MenuEntry& distribution = framework::MenuRow("NQryStockfb");
    main.SetItemHandler(distribution.name, [&main, &distribution] {
        // The check runs at each click, before the window opens. Its result is not looked at, so
        // only an exception from it can stop the opening.
        framework::CheckItemRight(distribution);
        OpenStockDistribution(&main);
    });

    // 流水帐: the expense analyses.
    framework::WireQueryItem<TFrmFareZong>(main, "NQryFareType");
    // These two take WireCrossTable instead of WireQueryItem; the calls have the same shape, so
    // mind which one a new row needs.
    WireCrossTable<TFrmFareDept>(main, "N66");
    WireCrossTable<TFrmFareOpr>(main, "N67");

    // 销售报表.
    framework::WireQueryItem<TFrmOutOrderBill>(main, "NQryOrderOut");
}

} // namespace queries
