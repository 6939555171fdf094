/*
 * Describes a per-bill statement over QuerySaleBack, limited to bills with a discount. Sales and
 * return amounts are added up per bill, while the discount is carried through as a grouping
 * column.
 */
#include "queries/sales/uQryOutClientDec.h"

#include "ledgers/browsers/BillOpenings.h"
#include "queries/sales/uOutConddlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutClientDec::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutClientDec");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Client, ClientName, BillNo, Dates, OperationerName, OriginalNo, "
                                  "sum(OutSum) AS TotalSum, sum(BackSum) AS BackSum, DecSum FROM QuerySaleBack");
        // Only bills with a discount; the discount is the bill's, so each bill is one row.
        d.fixed = db::Condition(QStringLiteral("DecSum <> 0"));
        // DecSum is grouped, not summed, because it repeats on each row of a bill: two rows of 100
        // and 50 with a discount of 10 give TotalSum 150 and DecSum 10, where a sum would give 20.
        d.groupBy = QStringLiteral("Client, ClientName, BillNo, Dates, OperationerName, OriginalNo, DecSum");
        d.orderBy = QStringLiteral("Dates, BillNo");
        d.bills = ledgers::OpeningOf(ledgers::OpeningWindow::LineQuery, {QStringLiteral("XS")});
        d.moreSums = {QStringLiteral("QtyUnit"), QStringLiteral("DecSum")};
        d.ownCaption = QStringLiteral("客户优惠汇总");
        d.hideLayoutButton = true;
        d.buttonBarBottom = true;
        return d;
    }();
    return d;
}

TFrmOutClientDec::TFrmOutClientDec(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
