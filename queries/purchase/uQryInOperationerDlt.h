#pragma once
// "业务员进货明细": the purchase lines of the condition by date, the drill target of the salesman summary;
// a row opens its purchase bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINOperationerDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINOperationerDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
