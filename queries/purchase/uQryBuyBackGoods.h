#pragma once
// "商品进货退货统计": purchases set against their returns per goods item; "进货明细" (and the double click)
// drills into the item's purchase lines, "退货明细" into its return lines; after printing the rows are
// in goods order again.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmBuyBackGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmBuyBackGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
