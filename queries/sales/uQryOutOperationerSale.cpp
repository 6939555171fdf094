/*
 * Describes a plain read of QueryOperationer in date and bill order, with no grouping here, so
 * each row comes straight from that source.
 */
#include "queries/sales/uQryOutOperationerSale.h"

#include "queries/sales/uOutCondOpra.h"
#include "queries/sales/uQryOutOperationerDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmOutOperationersa::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmOutOperationersa");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondOper>;
        d.select = QStringLiteral("SELECT * FROM QueryOperationer");
        d.orderBy = QStringLiteral("Dates, BillNo");
        // The key is the salesman and not the bill, so drilling from two bills of one salesman
        // carries the same key, and the lines are not narrowed to the bill of the row.
        d.drills = {{QStringLiteral("查看明细"), QStringLiteral("Operationer"), QStringLiteral("FrmOutOperationerDlt"),
                     &OpenQueryWindow<TFrmOutOperationerDlt>}};
        d.moreSums = {QStringLiteral("SaleSum"), QStringLiteral("NotPaySum"), QStringLiteral("PaySum"),
                      QStringLiteral("CostSum"), QStringLiteral("GraspSum")};
        return d;
    }();
    return d;
}

TFrmOutOperationersa::TFrmOutOperationersa(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
