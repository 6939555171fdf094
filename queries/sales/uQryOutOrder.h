#pragma once
// "销售订单明细": the sales-order lines of the condition by date under the completion switch
// ("未完成" first: the lines not yet fully delivered); a row opens its order read-only.

#include "queries/common/OrderLinesQuery.h"

namespace queries {

class TFrmOutOrder : public TOrderLinesQuery {
    Q_OBJECT
public:
    explicit TFrmOutOrder(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
