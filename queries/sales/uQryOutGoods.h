#pragma once
// "商品销售汇总" (also the toolbar button "·销售汇总"): sales summed per goods item; a row drills
// into the item's sales lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
