/*
 * Gets its whole description from the shared LineWindow builder, giving it the QueryOutDlt source
 * and the bill code XS.
 */
#include "queries/sales/uQryOutClientDlt.h"

#include "queries/sales/SalesQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmOutClientDlt::Description()
{
    static const framework::QueryDescription d = sales::LineWindow("FrmOutClientDlt", "QueryOutDlt", "XS");
    return d;
}

TFrmOutClientDlt::TFrmOutClientDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
