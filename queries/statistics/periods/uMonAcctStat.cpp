/*
 * Supplies TClosedMonths with the table MonAcctStat and an empty unsummed list, so the base class
 * adds no footer sums to these columns.
 */
#include "queries/statistics/periods/uMonAcctStat.h"

namespace queries {

const framework::QueryDescription& TFrmMonAcctStat::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmMonAcctStat");
        q.handOver = core::QueryVariant::N;
        return q;
    }();
    return d;
}

TFrmMonAcctStat::TFrmMonAcctStat(QWidget* parent) : TClosedMonths(Description(), QStringLiteral("MonAcctStat"), {}, parent)
{
}

} // namespace queries
