/*
 * Binds the shared dialog to the OtherOut kind and its labels, and sets the object name.
 */
#include "queries/stock/conditions/uOtherOutCondDlt.h"

#include "stock/StockBillKind.h"

namespace queries {

TFrmOtherOutCondDlt::TFrmOtherOutCondDlt(QWidget* parent)
    : OtherStockCondDialog(stock::kinds::OtherOut(), {"出仓类型:", "出库类型:", "部  门:", "经办人:"}, parent)
{
    setObjectName(QStringLiteral("FrmOtherOutCondDlt"));
}

} // namespace queries
