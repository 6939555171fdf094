/*
 * Describes a per-client statement over QueryOutGain using the sums common to the rankings, and
 * leaves the rest of the behaviour to the ranking base.
 */
#include "queries/sales/uQryOutClientList.h"

#include "queries/sales/uOutConddlt.h"

namespace queries {

const framework::QueryDescription& TFrmOutClientList::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmOutClientList");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Client, ClientName, ") + RankingSums() + QStringLiteral(" FROM QueryOutGain");
        d.groupBy = QStringLiteral("Client, ClientName");
        d.orderBy = QStringLiteral("Client");
        d.moreSums = {QStringLiteral("GainSum")};
        return d;
    }();
    return d;
}

// The label column is passed by name, so it must stay among the selected columns.
TFrmOutClientList::TFrmOutClientList(QWidget* parent) : TSalesRanking(Description(), QStringLiteral("ClientName"), parent)
{
}

} // namespace queries
