/*
 * Describes a summary with one row per supplier over QueryInDlt and hands it to TDescribedQuery,
 * which runs it as a window. The summed columns come from the shared purchase parts, and a row can
 * be drilled into the supplier's purchase lines.
 */
#include "queries/purchase/uQryInSupplier.h"

#include "queries/purchase/PurchaseQueryParts.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInSupplierDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmINSupplier::Description()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmINSupplier");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        d.select = QStringLiteral("SELECT Supplier, SupplierName, ") + purchase::InLineSums() + QStringLiteral(" FROM QueryInDlt");
        // Must name each selected column that is not summed.
        d.groupBy = QStringLiteral("Supplier, SupplierName");
        d.orderBy = QStringLiteral("Supplier");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Supplier"), QStringLiteral("FrmInSupplierDlt"),
                     &OpenQueryWindow<TFrmINSupplierDlt>}};
        return d;
    }();
    return d;
}

TFrmINSupplier::TFrmINSupplier(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
