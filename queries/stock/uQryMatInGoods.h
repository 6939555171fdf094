#pragma once
// "退料入库查询": the material-return lines by date; a row opens its return read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMatInGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMatInGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
