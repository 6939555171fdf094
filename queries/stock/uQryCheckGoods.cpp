#include "queries/stock/uQryCheckGoods.h"

#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uStockCondDlt.h"

namespace queries {

const framework::QueryDescription& TFrmCheckGoods::Description()
{
    static const framework::QueryDescription d = [] {
        // The module is spelt as the menu and the template spell it.
        framework::QueryDescription d =
            stocklines::LineWindow("FrmcheckGoods", "QueryCheck", &framework::MakeConditionDialog<TFrmStockCondDlt>, "PD");
        // The book and the counted quantities are summed too.
        d.moreSums = {QStringLiteral("Quantity1"), QStringLiteral("Quantity2")};
        return d;
    }();
    return d;
}

TFrmCheckGoods::TFrmCheckGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
