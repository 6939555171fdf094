/*
 * Describes the return lines by naming the QueryInBack view and bill kind JT; LineWindow supplies
 * the rest, dialog included.
 */
#include "queries/purchase/uQryInBack.h"

#include "queries/purchase/PurchaseQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmINBack::Description()
{
    static const framework::QueryDescription d = purchase::LineWindow("FrmINBack", "QueryInBack", "JT");
    return d;
}

TFrmINBack::TFrmINBack(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
