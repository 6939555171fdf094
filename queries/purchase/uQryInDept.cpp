/*
 * Describes purchases summed per department over QueryInDlt and gives the result to the base
 * window. The rows come from one grouped SELECT, and a drill keyed by Department opens the lines
 * behind a row.
 */
#include "queries/purchase/uQryInDept.h"

#include "queries/purchase/PurchaseQueryParts.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInGoodsDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmINDept::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmINDept");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        d.select = QStringLiteral("SELECT Department, ") + purchase::InLineSums() + QStringLiteral(" FROM QueryInDlt");
        // Lines without a department are not lost: SQL gathers NULL values into one group, which
        // becomes a row of its own.
        d.groupBy = QStringLiteral("Department");
        d.orderBy = QStringLiteral("Department");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Department"), QStringLiteral("FrmInGoodsDlt"),
                     &OpenQueryWindow<TFrmINGoodsDlt>}};
        return d;
    }();
    return d;
}

TFrmINDept::TFrmINDept(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
