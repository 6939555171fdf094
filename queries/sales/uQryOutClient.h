#pragma once
// "客户销售汇总": sales summed per client; a row drills into the client's sales lines. A client
// whose sales were all returned keeps its row, its returns beside its sales.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutClient : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutClient(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
