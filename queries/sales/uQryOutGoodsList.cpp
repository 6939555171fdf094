/*
 * Describes a per-goods statement over QueryOutGain using the sums common to the rankings, and
 * leaves the rest of the behaviour to the ranking base.
 */
#include "queries/sales/uQryOutGoodsList.h"

#include "queries/sales/uOutConddlt.h"

namespace queries {

const framework::QueryDescription& TFrmOutGoodsList::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmOutGoodsList");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Standard, Model, Factory, Brand, ") + RankingSums() + QStringLiteral(" FROM QueryOutGain");
        // The order of columns differs from the select without effect on the groups; what matters
        // is that both name the same seven.
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Standard, Model, Factory, Brand, Unit");
        d.orderBy = QStringLiteral("GoodsId");
        d.moreSums = {QStringLiteral("GainSum")};
        return d;
    }();
    return d;
}

TFrmOutGoodsList::TFrmOutGoodsList(QWidget* parent) : TSalesRanking(Description(), QStringLiteral("GoodsId"), parent)
{
}

} // namespace queries
