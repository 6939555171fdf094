#pragma once
// "按单销售业绩分析": one row per sales bill with its salesman, what it sold, what was received,
// what is still owed, the returns, the cost and the gain, under its own dialog (range period,
// client by code or name, salesman); a row drills into the salesman's sales lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutOperationersa : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutOperationersa(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
