/*
 * Shows net sales, gain and money movements per day of the month, using the sales-and-receipts
 * kind of CalendarDescription and its matching chart entries. Grouping is by the day number alone,
 * so the condition must stay within one month: 5 March and 5 April would share a row.
 */
#include "queries/sales/statistics/uDaySaleStat2.h"

#include "queries/sales/statistics/uOutCondtj.h"

#include <QLabel>

namespace queries {

const framework::QueryDescription& TFrmDaySaleStat2::Description()
{
    static const framework::QueryDescription d =
        CalendarDescription("FrmDaySaleStat2", &framework::MakeConditionDialog<TFrmOutCondtj>, core::QueryVariant::CF,
                            QStringLiteral("Day(Dates) AS CDay"), QStringLiteral("Day(Dates)"), true);
    return d;
}

TFrmDaySaleStat2::TFrmDaySaleStat2(QWidget* parent)
    : TChartedStat(Description(), QStringLiteral("CDay"), SaleAndReceiptChart(), parent)
{
    ADOQueryBill.afterOpen = &ShowGainRatePercent;
    // The summary stands in the printed header only.
    LbCaption->hide();
}

} // namespace queries
