#include "queries/stock/uQryChgPriceGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uStockCondDlt.h"

namespace queries {

const framework::QueryDescription& TFrmChgPriceGoods::Description()
{
    static const framework::QueryDescription d = [] {
        // The module is spelt as the menu and the template spell it.
        framework::QueryDescription d =
            stocklines::LineWindow("FrmchgPriceGoods", "Querychgprice", &framework::MakeConditionDialog<TFrmStockCondDlt>, "TJ");
        // Summed as in the stock-count window wherever a layout shows them.
        d.moreSums = {QStringLiteral("Quantity1"), QStringLiteral("Quantity2")};
        return d;
    }();
    return d;
}

TFrmChgPriceGoods::TFrmChgPriceGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
