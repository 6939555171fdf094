#pragma once
// "商品调拨查询": the transfer lines of the condition by date; a row opens its transfer read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMoveGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMoveGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
