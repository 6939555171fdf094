#pragma once
// "其他出库查询": the lines of other stock-outs by date; a row opens its bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOtherOutGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOtherOutGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
