/*
 * Builds the shared parts of line queries: a list of sum columns, and a description that reads a
 * whole view in a fixed order and opens bills of one kind.
 */
#include "queries/common/LineWindows.h"

#include "ledgers/browsers/BillOpenings.h"

namespace queries {

QString LineSums()
{
    return QStringLiteral("sum(Quantity) AS Quantity, sum(Sums) AS Sums, sum(TaxSums) AS TaxSums, "
                          "sum(BackQty) AS BackQty, sum(BackSum) AS BackSum");
}

framework::QueryDescription LineWindowOf(const char* module, const char* view, const char* kind,
                                         framework::ConditionDialogMaker dialog)
{
    framework::QueryDescription d;
    d.module = QString::fromLatin1(module);
    d.dialog = dialog;
    // The view name goes into the statement as it stands, so it must be a fixed name, never typed
    // text.
    d.select = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(view);
    d.orderBy = QStringLiteral("Dates, BillNo, ItemIndex, Id");
    d.bills = ledgers::OpeningOf(ledgers::OpeningWindow::LineQuery, {QString::fromLatin1(kind)});
    return d;
}

} // namespace queries
