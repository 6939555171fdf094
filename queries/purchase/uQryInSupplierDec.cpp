/*
 * Describes a list of discounted purchase bills over QueryBuyBack, one row per bill with its
 * summed purchase and returned amounts, and hands it to TDescribedQuery. The dialog's condition
 * narrows it further, and a row leads to its bill.
 */
#include "queries/purchase/uQryInSupplierDec.h"

#include "ledgers/browsers/BillOpenings.h"
#include "queries/purchase/uInConddlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmInSupplierDec::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmInSupplierDec");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        d.select = QStringLiteral("SELECT Supplier, SupplierName, BillNo, Dates, OperationerName, OriginalNo, "
                                  "sum(InSum) AS TotalSum, sum(BackSum) AS BackSum, DecSum FROM QueryBuyBack");
        // Only bills with a discount; the discount is the bill's, so each bill is one row.
        d.fixed = db::Condition(QStringLiteral("DecSum <> 0"));
        // DecSum is grouped, not summed: a bill of three lines with a discount of 50 shows 50,
        // where a sum would show 150. The same column is totalled over the bills through moreSums.
        d.groupBy = QStringLiteral("Supplier, SupplierName, BillNo, Dates, OperationerName, OriginalNo, DecSum");
        d.orderBy = QStringLiteral("Dates, BillNo");
        d.bills = ledgers::OpeningOf(ledgers::OpeningWindow::LineQuery, {QStringLiteral("JH")});
        d.moreSums = {QStringLiteral("QtyUnit"), QStringLiteral("DecSum")};
        d.ownCaption = QStringLiteral("供应商优惠汇总");
        d.hideLayoutButton = true;
        d.buttonBarBottom = true;
        return d;
    }();
    return d;
}

TFrmInSupplierDec::TFrmInSupplierDec(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
