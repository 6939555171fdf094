/*
 * Gets its description from the shared LineWindow builder with the QueryOutOrder source and code
 * XD, on the order-lines base.
 */
#include "queries/sales/uQryOutOrder.h"

#include "queries/sales/SalesQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmOutOrder::Description()
{
    static const framework::QueryDescription d = sales::LineWindow("FrmOutOrder", "QueryOutOrder", "XD");
    return d;
}

TFrmOutOrder::TFrmOutOrder(QWidget* parent) : TOrderLinesQuery(Description(), parent)
{
}

} // namespace queries
