#pragma once
// "商品销售排行榜": the net sales of the period per goods item with their shares; its chart labels
// the points with the goods codes.

#include "queries/sales/SalesRanking.h"

namespace queries {

class TFrmOutGoodsList : public TSalesRanking {
    Q_OBJECT
public:
    explicit TFrmOutGoodsList(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
