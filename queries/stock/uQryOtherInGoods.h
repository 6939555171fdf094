#pragma once
// "其他入库查询": the lines of other stock-ins by date; a row opens its bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOtherInGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOtherInGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
