/*
 * Describes the window over QueryMatOut, the view the two department windows read too, so a change
 * to its columns touches all three.
 */
#include "queries/stock/uQryMatOutGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uProdInCond.h"

namespace queries {

const framework::QueryDescription& TFrmMatOutGoods::Description()
{
    static const framework::QueryDescription d =
        stocklines::LineWindow("FrmMatOutGoods", "QueryMatOut", &framework::MakeConditionDialog<TFrmProdInCond>, "LC");
    return d;
}

TFrmMatOutGoods::TFrmMatOutGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
