/*
 * Binds the yearly window to its condition dialog, a statement grouped by the month number of
 * Dates and a chart over the same months, and hooks the gain rate display to the opening of the
 * query.
 */
#include "queries/sales/statistics/uMonSaleStat2.h"

#include "queries/sales/statistics/uOutCondtj2.h"

#include <QLabel>

namespace queries {

const framework::QueryDescription& TFrmMonSaleStat2::Description()
{
    // Built on the first call and shared afterwards. The alias CMonth is also the name the
    // constructor gives the chart, so the two must change together.
    static const framework::QueryDescription d =
        CalendarDescription("FrmMonSaleStat2", &framework::MakeConditionDialog<TFrmOutCondtj2>, core::QueryVariant::CF,
                            QStringLiteral("Month(Dates) AS CMonth"), QStringLiteral("Month(Dates)"), true);
    return d;
}

TFrmMonSaleStat2::TFrmMonSaleStat2(QWidget* parent)
    : TChartedStat(Description(), QStringLiteral("CMonth"), SaleAndReceiptChart(), parent)
{
    ADOQueryBill.afterOpen = &ShowGainRatePercent;
    // The summary stands in the printed header only.
    LbCaption->hide();
}

} // namespace queries
