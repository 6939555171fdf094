/*
 * Describes a per-salesman statement over QueryOutGain using the sums common to the rankings, and
 * leaves the rest to the ranking base.
 */
#include "queries/sales/uQryOutOperationerList.h"

#include "queries/sales/uOutConddlt.h"

namespace queries {

const framework::QueryDescription& TFrmOutOperationerList::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmOutOperationerList");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Operationer, OperationerName, ") + RankingSums() + QStringLiteral(" FROM QueryOutGain");
        // Grouping by code as well as name keeps two salesmen with the same name on separate rows,
        // though their chart labels then read alike.
        d.groupBy = QStringLiteral("Operationer, OperationerName");
        d.orderBy = QStringLiteral("Operationer");
        d.moreSums = {QStringLiteral("GainSum")};
        return d;
    }();
    return d;
}

TFrmOutOperationerList::TFrmOutOperationerList(QWidget* parent) : TSalesRanking(Description(), QStringLiteral("OperationerName"), parent)
{
}

} // namespace queries
