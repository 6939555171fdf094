#pragma once
// "销售退货明细": the sales-return lines of the condition by date, the drill target of the return
// statistics' "退货明细"; a row opens its return read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutBack : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutBack(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
