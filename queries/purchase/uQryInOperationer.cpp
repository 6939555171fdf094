/*
 * Describes purchases summed per salesman over QueryInDlt and passes the description to the base
 * window. A row's drill opens the lines behind its sums, using the same view.
 */
#include "queries/purchase/uQryInOperationer.h"

#include "queries/purchase/PurchaseQueryParts.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInOperationerDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmINOperationer::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmINOperationer");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        d.select = QStringLiteral("SELECT Operationer, OperationerName, ") + purchase::InLineSums() +
                   QStringLiteral(" FROM QueryInDlt");
        d.groupBy = QStringLiteral("Operationer, OperationerName");
        d.orderBy = QStringLiteral("Operationer");
        // The drill takes the code column, not OperationerName, so two salesmen who share a name
        // keep separate lines.
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Operationer"), QStringLiteral("FrmInOperationerDlt"),
                     &OpenQueryWindow<TFrmINOperationerDlt>}};
        return d;
    }();
    return d;
}

TFrmINOperationer::TFrmINOperationer(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
