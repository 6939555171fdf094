/*
 * Describes a summary window purely as data: a SELECT over QueryMatOut with its grouping, order
 * and drill, built once and handed to the base class by the constructor.
 */
#include "queries/stock/uQryMatOutGoodsZ.h"

#include "queries/stock/conditions/uProdInCond.h"
#include "queries/stock/uQryMatOutGoods.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmMatOutGoodsZ::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmMatOutGoodsZ");
        d.dialog = &framework::MakeConditionDialog<TFrmProdInCond>;
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Model, Standard, Factory, Brand, Unit1, QtyRate, "
                                  "sum(QtyUnit) AS QtyUnit, sum(Quantity) AS Quantity, sum(Sums) AS Sums FROM QueryMatOut");
        // Repeats each column of the select that is not summed, so an item whose lines differ in
        // Unit1 or QtyRate, say, gets one row per combination.
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Model, Standard, Factory, Brand, Unit1, QtyRate");
        d.orderBy = QStringLiteral("GoodsId");
        d.drills = {{QStringLiteral("查看明细(&L)"), QStringLiteral("GoodsId"), QStringLiteral("FrmMatOutGoods"),
                     &OpenQueryWindow<TFrmMatOutGoods>}};
        return d;
    }();
    return d;
}

TFrmMatOutGoodsZ::TFrmMatOutGoodsZ(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
