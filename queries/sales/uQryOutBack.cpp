/*
 * Gets its whole description from the shared LineWindow builder, giving it the QueryOutBack source
 * and the bill code XT.
 */
#include "queries/sales/uQryOutBack.h"

#include "queries/sales/SalesQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmOutBack::Description()
{
    static const framework::QueryDescription d = sales::LineWindow("FrmOutBack", "QueryOutBack", "XT");
    return d;
}

TFrmOutBack::TFrmOutBack(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
