/*
 * Describes the sales-line window and adds a second way to fill it: ShowSalesHistory stores a
 * condition and two captions in the window, then ShowHistory builds and opens the statement from
 * them.
 */
#include "queries/sales/uQryOutGoodsDlt.h"

#include "core/uMain.h"
#include "queries/sales/SalesQueryParts.h"

#include <QLabel>

namespace queries {

const framework::QueryDescription& TFrmOutGoodsDlt::Description()
{
    static const framework::QueryDescription d = sales::LineWindow("FrmOutGoodsDlt", "QueryOutDlt", "XS");
    return d;
}

TFrmOutGoodsDlt::TFrmOutGoodsDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

void TFrmOutGoodsDlt::ShowHistory()
{
    static const framework::QueryDescription newestFirst = [] {
        // Works on a copy, so the shared description keeps its own order for ordinary queries.
        framework::QueryDescription d = Description();
        d.orderBy = QStringLiteral("Dates DESC, BillNo DESC, ItemIndex, Id");
        return d;
    }();
    LbCaption->setText(DateCaption + QStringLiteral("  ") + CaptionText);
    db::Params params;
    const QString sql = framework::QueryStatement(newestFirst, WhereText, &params);
    ADOQueryBill.close();
    // Forgets the sort column of the earlier result, as the new statement brings its own order.
    SortField.clear();
    ADOQueryBill.setSql(sql, params);
    ADOQueryBill.open();
}

TFrmOutGoodsDlt* ShowSalesHistory(const db::Condition& where, const QString& dateCaption, const QString& captionText)
{
    TFrmOutGoodsDlt* w = core::ShowMdiChild<TFrmOutGoodsDlt>();
    // Both cases return before any field is touched, so callers must allow for a null window.
    if (!w || where.isEmpty()) return w;
    w->WhereText = where;
    w->DateCaption = dateCaption;
    w->CaptionText = captionText;
    w->ShowHistory();
    return w;
}

} // namespace queries
