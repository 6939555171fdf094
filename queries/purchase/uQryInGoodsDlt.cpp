/*
 * Describes purchase lines by naming the QueryInDlt view and bill kind JH; the dialog and line
 * settings come from LineWindow.
 */
#include "queries/purchase/uQryInGoodsDlt.h"

#include "queries/purchase/PurchaseQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmINGoodsDlt::Description()
{
    static const framework::QueryDescription d = purchase::LineWindow("FrmINGoodsDlt", "QueryInDlt", "JH");
    return d;
}

TFrmINGoodsDlt::TFrmINGoodsDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
