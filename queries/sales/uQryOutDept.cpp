/*
 * Describes sales summed by department over QueryOutDlt, with a drill that carries the row's
 * department into a sales-line window.
 */
#include "queries/sales/uQryOutDept.h"

#include "queries/common/LineWindows.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGoodsDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutDept::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutDept");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Department, ") + LineSums() + QStringLiteral(" FROM QueryOutDlt");
        d.groupBy = QStringLiteral("Department");
        d.orderBy = QStringLiteral("Department");
        // The target is the same line window that the goods summary opens; only the key column
        // differs, so a change to that window shows in both drills.
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Department"), QStringLiteral("FrmOutGoodsDlt"),
                     &OpenQueryWindow<TFrmOutGoodsDlt>}};
        return d;
    }();
    return d;
}

TFrmOutDept::TFrmOutDept(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
