/*
 * Describes the window over QueryMatIn once, on the first call of Description(), and hands that
 * same object to the base for each window.
 */
#include "queries/stock/uQryMatInGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uProdInCond.h"

namespace queries {

const framework::QueryDescription& TFrmMatInGoods::Description()
{
    static const framework::QueryDescription d =
        stocklines::LineWindow("FrmMatInGoods", "QueryMatIn", &framework::MakeConditionDialog<TFrmProdInCond>, "LR");
    return d;
}

TFrmMatInGoods::TFrmMatInGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
