#pragma once
// "进货退货明细": the purchase-return lines of the condition by date, the drill target of the return
// statistics' "退货明细"; a row opens its return read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINBack : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINBack(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
