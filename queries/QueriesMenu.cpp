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

namespace queries {

void WireMainWindow(core::TFrmMain& main)
{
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
}

} // namespace queries
