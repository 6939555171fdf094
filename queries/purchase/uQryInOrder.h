#pragma once
// "进货订单查询": the purchase-order lines of the condition by date under the completion switch
// ("未完成" first: the lines not yet fully received); a row opens its order read-only.

#include "queries/common/OrderLinesQuery.h"

namespace queries {

class TFrmINOrder : public TOrderLinesQuery {
    Q_OBJECT
public:
    explicit TFrmINOrder(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
