#pragma once
// "库存调价查询": the cost-adjustment lines by date; a row opens its adjustment read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmChgPriceGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmChgPriceGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
