/*
 * Shows sales, returns, cost and gain per calendar day, using the date statistics kind of
 * CalendarDescription and its chart entries. Year, month and day are all grouped, so equal day
 * numbers of different months stay separate rows.
 */
#include "queries/sales/statistics/uMonSaleStat.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/statistics/uOutSaleDateCond.h"

namespace queries {

const framework::QueryDescription& TFrmMonSaleStat::Description()
{
    static const framework::QueryDescription d =
        CalendarDescription("FrmMonSaleStat", &framework::MakeConditionDialog<TFrmOutSaleDateCond>, core::QueryVariant::C,
                            QStringLiteral("cyear, cmonth, cDay"), QStringLiteral("cyear, cmonth, cDay"), false);
    return d;
}

TFrmMonSaleStat::TFrmMonSaleStat(QWidget* parent)
    : TChartedStat(Description(), QStringLiteral("cDay"), DateStatChart(), parent)
{
    ADOQueryBill.afterOpen = &sales::ShowGainRateRounded;
}

} // namespace queries
