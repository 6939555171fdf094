#include "queries/sales/SalesQueryParts.h"

#include "platform/db/DataSet.h"
#include "queries/common/LineWindows.h"
#include "queries/sales/uOutConddlt.h"

namespace queries::sales {

framework::QueryDescription LineWindow(const char* module, const char* view, const char* kind)
{
    return LineWindowOf(module, view, kind, &framework::MakeConditionDialog<TFrmOutCondDlt>);
}

QString SaleBackSums()
{
    return QStringLiteral("sum(OutQty) AS OutQty, sum(OutSum) AS OutSum, sum(BackQty) AS BackQty, "
                          "sum(BackSum) AS BackSum");
}

QString GainOf()
{
    return QStringLiteral("Sums - BackSum - CostSum + BCostsum");
}

QString GainSums()
{
    return QStringLiteral("sum(Quantity) AS Quantity, sum(Sums) AS Sums, sum(BackQty) AS BackQty, "
                          "sum(BackSum) AS BackSum, sum(CostSum - BCostsum) AS CostSum, sum(") +
           GainOf() + QStringLiteral(") AS GainSum, ") + GroupGainRate() + QStringLiteral(" AS GainRate");
}

QString GroupGainRate()
{
    // The net sales are compared at the books' last decimal, so sales and returns that cancel
    // leave no rate rather than one over a rounding rest.
    return QStringLiteral("sum(") + GainOf() +
           QStringLiteral(") / NULLIF(RoundEven(sum(Sums) - sum(BackSum), 4), 0) * 100");
}

void ShowGainRateRounded(db::DataSet& rows)
{
    if (db::Field* rate = rows.findField(QStringLiteral("GainRate"))) rate->setDisplayFormat(QStringLiteral("0.##"));
}

} // namespace queries::sales
