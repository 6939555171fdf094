/*
 * Assembles the description that line windows share, so that they differ in module, view, dialog
 * and bill opening alone.
 */
#include "queries/stock/StockQueryParts.h"

#include "ledgers/browsers/BillOpenings.h"

namespace queries::stocklines {

framework::QueryDescription LineWindow(const char* module, const char* view, framework::ConditionDialogMaker dialog,
                                       const framework::BillOpening& bills)
{
    framework::QueryDescription d;
    d.module = QString::fromLatin1(module);
    d.dialog = dialog;
    d.select = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(view);
    // Every view passed in must offer these four columns, or the statement fails.
    d.orderBy = QStringLiteral("Dates, BillNo, ItemIndex, Id");
    d.bills = bills;
    d.billButton = QStringLiteral("查看单据(&L)");
    return d;
}

framework::QueryDescription LineWindow(const char* module, const char* view, framework::ConditionDialogMaker dialog,
                                       const char* kind)
{
    // The single kind becomes a one-element list for OpeningOf, and the other overload does the
    // rest.
    return LineWindow(module, view, dialog,
                      ledgers::OpeningOf(ledgers::OpeningWindow::LineQuery, {QString::fromLatin1(kind)}));
}

} // namespace queries::stocklines
