#pragma once
// "盘点盈亏查询": the stock-count lines by date with the book and counted quantities summed in
// the footer; a row opens its stock count read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmCheckGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmCheckGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
