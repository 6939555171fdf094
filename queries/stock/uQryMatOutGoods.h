#pragma once
// "领料出库明细": the material-issue lines by date, the drill target of the goods summary; a row
// opens its issue read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMatOutGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMatOutGoods(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
