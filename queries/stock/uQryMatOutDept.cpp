/*
 * Describes the material-issue lines of QueryMatOut for the drill from the department summary; the
 * description is built once and shared by the windows.
 */
#include "queries/stock/uQryMatOutDept.h"

#include "ledgers/browsers/BillOpenings.h"
#include "queries/stock/StockQueryParts.h"
#include "queries/stock/conditions/uProdInCond.h"

namespace queries {

const framework::QueryDescription& TFrmMatOutDept::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d =
            stocklines::LineWindow("FrmMatOutDept", "QueryMatOut", &framework::MakeConditionDialog<TFrmProdInCond>,
                                   ledgers::OpeningOf(ledgers::OpeningWindow::MatOutDept));
        // The same variant as in the summary window, which groups the same view.
        d.handOver = core::QueryVariant::B;
        return d;
    }();
    return d;
}

TFrmMatOutDept::TFrmMatOutDept(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
