/*
 * Supplies the transfer-line window with its description, which LineWindow assembles from
 * QueryMove and the condition dialog on the first call and the constructor passes to the base.
 */
#include "queries/stock/uQryMoveGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uMoveCondDlt.h"

namespace queries {

const framework::QueryDescription& TFrmMoveGoods::Description()
{
    static const framework::QueryDescription d =
        stocklines::LineWindow("FrmMoveGoods", "QueryMove", &framework::MakeConditionDialog<TFrmMoveCondDlt>, "DB");
    return d;
}

TFrmMoveGoods::TFrmMoveGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
