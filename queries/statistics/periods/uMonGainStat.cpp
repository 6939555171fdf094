/*
 * Supplies TClosedMonths with the table MonGainStat and the columns to leave unsummed: years,
 * months, dates and Ids are not amounts, so adding them up would mean nothing.
 */
#include "queries/statistics/periods/uMonGainStat.h"

namespace queries {

const framework::QueryDescription& TFrmMonGainStat::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmMonGainStat");
        q.handOver = core::QueryVariant::N;
        return q;
    }();
    return d;
}

TFrmMonGainStat::TFrmMonGainStat(QWidget* parent) : TClosedMonths(Description(), QStringLiteral("MonGainStat"), {QStringLiteral("Years"), QStringLiteral("Months"), QStringLiteral("Dates"), QStringLiteral("Id")}, parent)
{
}

} // namespace queries
