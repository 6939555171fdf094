/*
 * Supplies the purchase line window over QueryInDlt for bills of kind JH; the shared LineWindow
 * builds its whole description.
 */
#include "queries/purchase/uQryInSupplierDlt.h"

#include "queries/purchase/PurchaseQueryParts.h"

namespace queries {

const framework::QueryDescription& TFrmINSupplierDlt::Description()
{
    static const framework::QueryDescription d = purchase::LineWindow("FrmINSupplierDlt", "QueryInDlt", "JH");
    return d;
}

TFrmINSupplierDlt::TFrmINSupplierDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
