#pragma once
// "业务员销售排行榜": the net sales of the period per salesman with their shares (the gain of each
// with its returns and their cost); its chart labels the points with the salesmen's names.

#include "queries/sales/SalesRanking.h"

namespace queries {

class TFrmOutOperationerList : public TSalesRanking {
    Q_OBJECT
public:
    explicit TFrmOutOperationerList(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
