#pragma once
// "商品销售退货统计": sales set against their returns per goods item; "销售明细" (and the double
// click) drills into the item's sales lines, "退货明细" into its return lines; after printing the
// rows are in goods order again.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmSaleBackGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmSaleBackGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
