/*
 * Describes a grouped query over QuerySaleBack and hands it to the shared query window base. The
 * constructor only passes Description() on; the dialog, statement, grouping, order and drill
 * windows all come from that one object, which is built on the first call and then kept.
 */
#include "queries/sales/uQrySaleBackGoods.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutBack.h"
#include "queries/sales/uQryOutGoodsDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmSaleBackGoods::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmSaleBackGoods");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        // These six plain columns are the ones groupBy lists. Change both together, so that a row
        // still stands for exactly one group of the sums.
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Unit, Standard, Model, Factory, ") + sales::SaleBackSums() +
                   QStringLiteral(" FROM QuerySaleBack");
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Unit, Standard, Model, Factory");
        d.orderBy = QStringLiteral("GoodsId");
        d.drills = {{QStringLiteral("销售明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmOutGoodsDlt"),
                     &OpenQueryWindow<TFrmOutGoodsDlt>},
                    {QStringLiteral("退货明细"), QStringLiteral("GoodsId"), QStringLiteral("FrmOutBack"),
                     &OpenQueryWindow<TFrmOutBack>, false}};
        d.sortAfterPrint = QStringLiteral("GoodsId");
        return d;
    }();
    return d;
}

TFrmSaleBackGoods::TFrmSaleBackGoods(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
