#pragma once
// "月销售及回款统计": one month day by day, the net sales with their cost and gain beside the money
// received and paid, the expenses, other income and expenditure and the bills counted; days
// without any movement have no row.

#include "queries/sales/statistics/ChartedStat.h"

namespace queries {

class TFrmDaySaleStat2 : public TChartedStat {
    Q_OBJECT
public:
    explicit TFrmDaySaleStat2(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
