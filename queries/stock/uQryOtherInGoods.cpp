/*
 * Has LineWindow assemble the description of the stock-in line window over QueryOtherIn once, on
 * first use; the constructor gives that one shared object to the base class.
 */
#include "queries/stock/uQryOtherInGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uOtherInCondDlt.h"

namespace queries {

const framework::QueryDescription& TFrmOtherInGoods::Description()
{
    static const framework::QueryDescription d =
        stocklines::LineWindow("FrmOtherInGoods", "QueryOtherIn", &framework::MakeConditionDialog<TFrmOtherInCondDlt>, "QJ");
    return d;
}

TFrmOtherInGoods::TFrmOtherInGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
