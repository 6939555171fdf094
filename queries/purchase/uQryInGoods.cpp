/*
 * Describes purchases summed per goods item over QueryInDlt, for the base window to filter, run
 * and show. The shared purchase sums are extended by one more column, and a drill keyed by GoodsId
 * opens an item's lines.
 */
#include "queries/purchase/uQryInGoods.h"

#include "queries/purchase/PurchaseQueryParts.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInGoodsDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmINGoods::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmINGoods");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        // InLineSums ends without a comma, so the text after it brings its own before SingleSums.
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Standard, Model, Factory, Brand, ") + purchase::InLineSums() +
                   QStringLiteral(", sum(SingleSums) AS SingleSums FROM QueryInDlt");
        // Brand is part of the key: one GoodsId bought under two brands gives two rows.
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Unit, Standard, Model, Factory, Brand");
        d.orderBy = QStringLiteral("GoodsId");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmInGoodsDlt"),
                     &OpenQueryWindow<TFrmINGoodsDlt>}};
        d.sortAfterPrint = QStringLiteral("GoodsId");
        return d;
    }();
    return d;
}

TFrmINGoods::TFrmINGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
