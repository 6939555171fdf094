/*
 * Binds the shared dialog to the OtherIn kind and its labels, and sets the object name.
 */
#include "queries/stock/conditions/uOtherInCondDlt.h"

#include "stock/StockBillKind.h"

namespace queries {

TFrmOtherInCondDlt::TFrmOtherInCondDlt(QWidget* parent)
    : OtherStockCondDialog(stock::kinds::OtherIn(), {"入仓类型：", "入库类型:", "部  门：", "经办人："}, parent)
{
    setObjectName(QStringLiteral("FrmOtherInCondDlt"));
}

} // namespace queries
