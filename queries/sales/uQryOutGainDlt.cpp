/*
 * Describes an ungrouped statement over QueryOutGain that adds a gain and a gain rate to each
 * line, both from one shared gain expression.
 */
#include "queries/sales/uQryOutGainDlt.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/uOutConddlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutGainDlt::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutGainDlt");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        // The rate is gain over net sales in percent: a gain of 50 on Sums 200 and BackSum 0 gives
        // 25. NULLIF turns a net amount that rounds to zero into null, so the rate is null instead
        // of a division by zero.
        d.select = QStringLiteral("SELECT *, ") + sales::GainOf() + QStringLiteral(" AS GainSum, (") + sales::GainOf() +
                   QStringLiteral(") / NULLIF(RoundEven(Sums - BackSum, 4), 0) * 100 AS GainRate FROM QueryOutGain");
        // The lines of one goods item in the order they were sold and taken back.
        d.orderBy = QStringLiteral("GoodsId, Dates, BillNo, ItemIndex, Id");
        d.moreSums = {QStringLiteral("GainSum"), QStringLiteral("CostSum"), QStringLiteral("BCostsum")};
        return d;
    }();
    return d;
}

TFrmOutGainDlt::TFrmOutGainDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    ADOQueryBill.afterOpen = &sales::ShowGainRateRounded;
}

} // namespace queries
