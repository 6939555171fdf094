#pragma once
// "商品销售毛利": the gain of sales per goods item (sales less returns less their net cost) with its
// rate; a row drills into the item's sales and return lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutGain : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutGain(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
