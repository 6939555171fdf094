#pragma once
// "客户销售排行榜": the net sales of the period per client with their shares; its chart labels the
// points with the clients' names.

#include "queries/sales/SalesRanking.h"

namespace queries {

class TFrmOutClientList : public TSalesRanking {
    Q_OBJECT
public:
    explicit TFrmOutClientList(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
