/*
 * Describes sales summed per goods item over QueryOutDlt, with a drill by goods code into the
 * sales lines.
 */
#include "queries/sales/uQryOutGoods.h"

#include "queries/common/LineWindows.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGoodsDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutGoods::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutGoods");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Standard, Model, Factory, Brand, ") + LineSums() +
                   QStringLiteral(" FROM QueryOutDlt");
        // All the descriptive columns take part in the grouping, so a code whose lines carry two
        // different values, say two brands, gives two rows. The drill key is the code alone, which
        // such rows have in common.
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Unit, Standard, Model, Factory, Brand");
        d.orderBy = QStringLiteral("GoodsId");
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmOutGoodsDlt"),
                     &OpenQueryWindow<TFrmOutGoodsDlt>}};
        return d;
    }();
    return d;
}

TFrmOutGoods::TFrmOutGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
