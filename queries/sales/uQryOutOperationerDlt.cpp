/*
 * Gets its whole description from the shared LineWindow builder, under its own module name but
 * with the QueryOutDlt source and code XS.
 */
#include "queries/sales/uQryOutOperationerDlt.h"

#include "queries/sales/SalesQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmOutOperationerDlt::Description()
{
    static const framework::QueryDescription d = sales::LineWindow("FrmOutOperationerDlt", "QueryOutDlt", "XS");
    return d;
}

TFrmOutOperationerDlt::TFrmOutOperationerDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
