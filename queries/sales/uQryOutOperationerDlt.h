#pragma once
// "业务员销售明细": the sales lines of the condition by date, reached only from the sales performance
// analysis (its own " 查询(&F)" then sets a condition of its own); a row opens its sales bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutOperationerDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutOperationerDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
