#include "queries/sales/uQryOutGoodsDlt.h"

#include "core/uMain.h"

#include <QLabel>

namespace queries {

TFrmOutGoodsDlt::TFrmOutGoodsDlt(QWidget* parent) : TMDIBaseQuery(parent)
{
    setObjectName(QStringLiteral("FrmOutGoodsDlt"));
    setWindowTitle(QStringLiteral("商品销售明细"));
}

void TFrmOutGoodsDlt::ShowRows(const QString& order)
{
    LbCaption->setText(DateCaption + QStringLiteral("  ") + CaptionText);
    RunQuery(QStringLiteral("SELECT * FROM QueryOutDlt"), order);
}

TFrmOutGoodsDlt* ShowSalesHistory(const db::Condition& where, const QString& dateCaption, const QString& captionText)
{
    TFrmOutGoodsDlt* w = core::ShowMdiChild<TFrmOutGoodsDlt>();
    if (!w || where.isEmpty()) return w;
    w->WhereText = where;
    w->DateCaption = dateCaption;
    w->CaptionText = captionText;
    w->ShowRows(QStringLiteral(" ORDER BY Dates DESC, BillNo DESC, ItemIndex, Id"));
    return w;
}

} // namespace queries
