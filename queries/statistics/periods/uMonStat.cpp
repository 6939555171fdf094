/*
 * Supplies TClosedMonths with the table Monstat and the date columns to leave unsummed; unlike the
 * other two closed-month windows, its description hands over as NModal.
 */
#include "queries/statistics/periods/uMonStat.h"

namespace queries {

const framework::QueryDescription& TFrmMonStat::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmMonStat");
        q.handOver = core::QueryVariant::NModal;
        return q;
    }();
    return d;
}

TFrmMonStat::TFrmMonStat(QWidget* parent) : TClosedMonths(Description(), QStringLiteral("Monstat"), {QStringLiteral("Dates"), QStringLiteral("Years"), QStringLiteral("Months")}, parent)
{
}

} // namespace queries
