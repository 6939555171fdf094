/*
 * Describes one grouped statement over QueryOutDlt and hands it to the described-query base, which
 * runs the window from it. The Client value of a row is the key carried into the sales-line
 * window.
 */
#include "queries/sales/uQryOutClient.h"

#include "queries/common/LineWindows.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutClientDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutClient::Description()
{
    // Built on the first call and shared by every later one, so it must stay unchanged once
    // returned.
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutClient");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Client, ClientName, ") + LineSums() + QStringLiteral(" FROM QueryOutDlt");
        d.groupBy = QStringLiteral("Client, ClientName");
        d.orderBy = QStringLiteral("Client");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Client"), QStringLiteral("FrmOutClientDlt"),
                     &OpenQueryWindow<TFrmOutClientDlt>}};
        return d;
    }();
    return d;
}

TFrmOutClient::TFrmOutClient(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
