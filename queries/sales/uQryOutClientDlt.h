#pragma once
// "客户销售明细": the sales lines of the condition by date, the drill target of the client summary and
// of the client return statistics; a row opens its sales bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutClientDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutClientDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
