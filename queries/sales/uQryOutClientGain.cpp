/*
 * Describes a per-client gain statement over QueryOutGain, whose sums come from the expression
 * shared with the goods gain summary. Opening the query triggers a hook that handles the display
 * of the gain rate.
 */
#include "queries/sales/uQryOutClientGain.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGainDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutClientGain::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutClientGain");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Client, ClientName, ") + sales::GainSums() + QStringLiteral(" FROM QueryOutGain");
        d.groupBy = QStringLiteral("Client, ClientName");
        d.orderBy = QStringLiteral("Client");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Client"), QStringLiteral("FrmOutGainDlt"),
                     &OpenQueryWindow<TFrmOutGainDlt>}};
        d.moreSums = {QStringLiteral("GainSum"), QStringLiteral("CostSum")};
        return d;
    }();
    return d;
}

TFrmOutClientGain::TFrmOutClientGain(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    // The hook sits on this window's query and not in the description, so another window that
    // reuses the description has to set it as well.
    ADOQueryBill.afterOpen = &sales::ShowGainRateRounded;
}

} // namespace queries
