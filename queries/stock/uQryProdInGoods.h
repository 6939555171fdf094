#pragma once
// "产品入库查询": the finished-product receipt lines by date; a row opens its receipt read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmProdInGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmProdInGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
