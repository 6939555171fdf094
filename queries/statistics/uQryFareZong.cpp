/*
 * Describes a grouped query over QueryFare, one row per FareId, and leaves the running of it to
 * TDescribedQuery.
 */
#include "queries/statistics/uQryFareZong.h"

#include "ledgers/accounts/lines/uFareDlt.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"

namespace queries {

const framework::QueryDescription& TFrmFareZong::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmFareZong");
        d.dialog = &framework::MakeConditionDialog<ledgers::TFrmFareCondDlt>;
        // The alias ItemSum is the name that moreSums refers to, and FareId must stay selected
        // because the grouping, the ordering and the drill use it.
        d.select = QStringLiteral("SELECT FareId, sum(ItemSum) AS ItemSum FROM QueryFare");
        d.groupBy = QStringLiteral("FareId");
        d.orderBy = QStringLiteral("FareId");
        d.moreSums = {QStringLiteral("ItemSum")};
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("FareId"), QStringLiteral("FrmFareDlt"),
                     &framework::OpenQueryWindow<ledgers::TFrmFareDlt>, false}};
        return d;
    }();
    return d;
}

TFrmFareZong::TFrmFareZong(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
