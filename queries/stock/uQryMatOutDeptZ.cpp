/*
 * Groups the view QueryMatOut by department, and a drill opens the lines behind a row in
 * TFrmMatOutDept.
 */
#include "queries/stock/uQryMatOutDeptZ.h"

#include "queries/stock/conditions/uProdInCond.h"
#include "queries/stock/uQryMatOutDept.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmMatOutDeptZ::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmMatOutDeptZ");
        d.dialog = &framework::MakeConditionDialog<TFrmProdInCond>;
        d.handOver = core::QueryVariant::B;
        // Two lines of one department with quantities 5 and 3 give one row with 8. Department is
        // both selected and grouped, and the drill names it as its column.
        d.select = QStringLiteral("SELECT Department, sum(Quantity) AS Quantity, sum(Sums) AS Sums FROM QueryMatOut");
        d.groupBy = QStringLiteral("Department");
        d.orderBy = QStringLiteral("Department");
        d.drills = {{QStringLiteral("查看明细(&L)"), QStringLiteral("Department"), QStringLiteral("FrmMatOutDept"),
                     &OpenQueryWindow<TFrmMatOutDept>}};
        return d;
    }();
    return d;
}

TFrmMatOutDeptZ::TFrmMatOutDeptZ(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
