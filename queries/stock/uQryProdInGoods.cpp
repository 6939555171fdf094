/*
 * Defines the receipt-line window by its description alone: LineWindow combines QueryProdin with
 * the condition dialog, once, and the constructor passes the result to the base.
 */
#include "queries/stock/uQryProdInGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uProdInCond.h"

namespace queries {

const framework::QueryDescription& TFrmProdInGoods::Description()
{
    static const framework::QueryDescription d =
        stocklines::LineWindow("FrmProdInGoods", "QueryProdin", &framework::MakeConditionDialog<TFrmProdInCond>, "CR");
    return d;
}

TFrmProdInGoods::TFrmProdInGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
