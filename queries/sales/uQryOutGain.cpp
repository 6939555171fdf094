/*
 * Describes a per-goods gain statement over QueryOutGain, with a drill by goods code into the gain
 * lines. The gain rate is prepared for display each time the query has opened.
 */
#include "queries/sales/uQryOutGain.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGainDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutGain::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutGain");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Model, Standard, Unit, ") + sales::GainSums() +
                   QStringLiteral(" FROM QueryOutGain");
        // Each plain column of the select has to appear here too, since the rest are aggregates; a
        // column added to one list must be added to the other.
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Model, Standard, Unit");
        d.orderBy = QStringLiteral("GoodsId");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmOutGainDlt"),
                     &OpenQueryWindow<TFrmOutGainDlt>}};
        d.moreSums = {QStringLiteral("GainSum"), QStringLiteral("CostSum")};
        return d;
    }();
    return d;
}

TFrmOutGain::TFrmOutGain(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    ADOQueryBill.afterOpen = &sales::ShowGainRateRounded;
}

} // namespace queries
