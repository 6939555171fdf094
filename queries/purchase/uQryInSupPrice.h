#pragma once
// "进货价格分析": the purchase prices remembered per goods item and supplier up to a closing date.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINSupPrice : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINSupPrice(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
