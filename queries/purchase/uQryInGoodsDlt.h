#pragma once
// "商品进货明细": the purchase lines of the condition by date, the drill target of the goods and
// department summaries and of the goods return statistics; a row opens its purchase bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINGoodsDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINGoodsDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
