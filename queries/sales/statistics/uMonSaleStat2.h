#pragma once
// "年销售及回款统计": one year month by month, the net sales with their cost and gain beside the
// money received and paid, the expenses, other income and expenditure and the bills counted.

#include "queries/sales/statistics/ChartedStat.h"

namespace queries {

class TFrmMonSaleStat2 : public TChartedStat {
    Q_OBJECT
public:
    explicit TFrmMonSaleStat2(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
