#pragma once
// "商品进货汇总": purchases summed per goods item; a row drills into the item's purchase lines; after
// printing the rows are in goods order again.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
