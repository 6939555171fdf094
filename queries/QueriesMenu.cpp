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
#include "queries/stock/uQryChgPriceGoods.h"
#include "queries/stock/uQryCheckGoods.h"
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

    // 库存报表: stock movements, production and materials.
    framework::WireQueryItem<TFrmMoveGoods>(main, "NQryMoveGoods");
    framework::WireQueryItem<TFrmOtherOutGoods>(main, "NQryOtherOutGoods");
    framework::WireQueryItem<TFrmOtherInGoods>(main, "NQryOtherInGoods");
    framework::WireQueryItem<TFrmCheckGoods>(main, "N36");
    framework::WireQueryItem<TFrmProdInGoods>(main, "NQryProdIn");
    framework::WireQueryItem<TFrmCombGoods>(main, "NQryGoodsComb");
    framework::WireQueryItem<TFrmMatOutDeptZ>(main, "N54");
    framework::WireQueryItem<TFrmMatOutDept>(main, "N60");
    framework::WireQueryItem<TFrmMatOutGoodsZ>(main, "NQryMatOutZ");
    framework::WireQueryItem<TFrmMatOutGoods>(main, "NQryMatOut");
    framework::WireQueryItem<TFrmMatInGoods>(main, "N63");
    framework::WireQueryItem<TFrmChgPriceGoods>(main, "NQryChgPriceGoods");
}

} // namespace queries
