#pragma once
// "领料出库汇总": material issues summed per goods item, in both units and as an amount; a row
// drills into the item's issue lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMatOutGoodsZ : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMatOutGoodsZ(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
