/*
 * Describes an ungrouped list of QuerySupPrice rows, filtered by the price condition dialog, with
 * no drills set.
 */
#include "queries/purchase/uQryInSupPrice.h"

#include "queries/purchase/uInPriceCond.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmINSupPrice::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmINSupPrice");
        d.dialog = &framework::MakeConditionDialog<TFrmInPriceCond>;
        d.handOver = core::QueryVariant::D;
        d.select = QStringLiteral("SELECT * FROM QuerySupPrice");
        // Id comes last to break ties, so several prices of one goods item from one supplier keep
        // a fixed order.
        d.orderBy = QStringLiteral("GoodsId, Supplier, Id");
        return d;
    }();
    return d;
}

TFrmINSupPrice::TFrmINSupPrice(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
