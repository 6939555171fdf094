/*
 * Describes the salesman's purchase lines with the same view and bill kind as the goods detail
 * window, under its own module name.
 */
#include "queries/purchase/uQryInOperationerDlt.h"

#include "queries/purchase/PurchaseQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmINOperationerDlt::Description()
{
    static const framework::QueryDescription d = purchase::LineWindow("FrmINOperationerDlt", "QueryInDlt", "JH");
    return d;
}

TFrmINOperationerDlt::TFrmINOperationerDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
