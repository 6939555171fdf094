/*
 * Ties the shared line-window description to the purchase condition dialog and supplies the sum
 * lists that the summaries splice into their SELECT.
 */
#include "queries/purchase/PurchaseQueryParts.h"

#include "queries/common/LineWindows.h"
#include "queries/purchase/uInConddlt.h"

namespace queries::purchase {

framework::QueryDescription LineWindow(const char* module, const char* view, const char* kind)
{
    return LineWindowOf(module, view, kind, &framework::MakeConditionDialog<TFrmInCondDlt>);
}

QString InLineSums()
{
    return LineSums();
}

QString BuyBackSums()
{
    // Has no comma at either end; the caller adds the separators.
    return QStringLiteral("sum(InQty) AS InQty, sum(InSum) AS InSum, sum(BackQty) AS BackQty, sum(BackSum) AS BackSum");
}

} // namespace queries::purchase
