/*
 * Describes a summary of QueryBuyBack with one row per goods item, and passes that description to
 * the base window that runs it. The condition dialog filters the lines before they are grouped,
 * and two drills lead from a row to its purchase or return lines.
 */
#include "queries/purchase/uQryBuyBackGoods.h"

#include "queries/purchase/PurchaseQueryParts.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInBack.h"
#include "queries/purchase/uQryInGoodsDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmBuyBackGoods::Description()
{
    // Built on the first call and kept for the program's life, so the reference handed out stays
    // valid for every window.
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmBuyBackGoods");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Standard, Model, Factory, ") + purchase::BuyBackSums() +
                   QStringLiteral(" FROM QueryBuyBack");
        // Must name each selected column that is not summed; a column added to the SELECT alone
        // would make the grouped query fail.
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Unit, Standard, Model, Factory");
        d.orderBy = QStringLiteral("GoodsId");
        // Both drills are keyed by GoodsId, so that column has to stay in the SELECT.
        d.drills = {{QStringLiteral("进货明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmInGoodsDlt"),
                     &OpenQueryWindow<TFrmINGoodsDlt>},
                    {QStringLiteral("退货明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmINBack"),
                     &OpenQueryWindow<TFrmINBack>, false}};
        d.sortAfterPrint = QStringLiteral("GoodsId");
        return d;
    }();
    return d;
}

TFrmBuyBackGoods::TFrmBuyBackGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
