/*
 * Ties QueryOtherOut and its condition dialog together through LineWindow, keeping the result in a
 * function static that the constructor hands to the base class for each window.
 */
#include "queries/stock/uQryOtherOutGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uOtherOutCondDlt.h"

namespace queries {

const framework::QueryDescription& TFrmOtherOutGoods::Description()
{
    static const framework::QueryDescription d =
        stocklines::LineWindow("FrmOtherOutGoods", "QueryOtherOut", &framework::MakeConditionDialog<TFrmOtherOutCondDlt>, "QC");
    return d;
}

TFrmOtherOutGoods::TFrmOtherOutGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
