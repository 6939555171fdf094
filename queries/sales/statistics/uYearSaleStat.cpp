/*
 * Sets up the yearly sales window with its dialog, a statement by year and month, a chart over
 * cmonth and a rounded gain rate once the query is open.
 */
#include "queries/sales/statistics/uYearSaleStat.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/statistics/uOutSaleYearCond.h"

namespace queries {

const framework::QueryDescription& TFrmYearSaleStat::Description()
{
    // Built once and shared. Here cyear and cmonth are named directly, where TFrmMonSaleStat2
    // derives its month from Dates.
    static const framework::QueryDescription d =
        CalendarDescription("FrmYearSaleStat", &framework::MakeConditionDialog<TFrmOutSaleYearCond>, core::QueryVariant::C,
                            QStringLiteral("cyear, cmonth"), QStringLiteral("cyear, cmonth"), false);
    return d;
}

TFrmYearSaleStat::TFrmYearSaleStat(QWidget* parent)
    : TChartedStat(Description(), QStringLiteral("cmonth"), DateStatChart(), parent)
{
    ADOQueryBill.afterOpen = &sales::ShowGainRateRounded;
}

} // namespace queries
