/*
 * Describes order lines from QueryInOrder with bill kind JD; the base TOrderLinesQuery adds the
 * completion switch to the plain line window.
 */
#include "queries/purchase/uQryInOrder.h"

#include "queries/purchase/PurchaseQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmINOrder::Description()
{
    static const framework::QueryDescription d = purchase::LineWindow("FrmINOrder", "QueryInOrder", "JD");
    return d;
}

TFrmINOrder::TFrmINOrder(QWidget* parent) : TOrderLinesQuery(Description(), parent)
{
}

} // namespace queries
