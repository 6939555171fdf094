#include "queries/purchase/PurchaseQueryParts.h"

#include "ledgers/browsers/BillOpenings.h"
#include "queries/purchase/uInConddlt.h"

namespace queries::purchase {

framework::QueryDescription LineWindow(const char* module, const char* view, const char* kind)
{
    framework::QueryDescription d;
    d.module = QString::fromLatin1(module);
    d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
    d.select = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(view);
    d.orderBy = QStringLiteral("Dates, BillNo, ItemIndex, Id");
    d.bills = ledgers::OpeningOf(ledgers::OpeningWindow::LineQuery, {QString::fromLatin1(kind)});
    return d;
}

QString InLineSums()
{
    return QStringLiteral("sum(Quantity) AS Quantity, sum(Sums) AS Sums, sum(TaxSums) AS TaxSums, "
                          "sum(BackQty) AS BackQty, sum(BackSum) AS BackSum");
}

QString BuyBackSums()
{
    return QStringLiteral("sum(InQty) AS InQty, sum(InSum) AS InSum, sum(BackQty) AS BackQty, sum(BackSum) AS BackSum");
}

} // namespace queries::purchase
