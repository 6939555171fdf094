#pragma once
// "月销售报表统计": the sales of one month day by day (sales, returns, their costs, the gain and the
// net sales, with the gain over the cost), charted by day; days without sales lines have no row.

#include "queries/sales/statistics/ChartedStat.h"

namespace queries {

class TFrmMonSaleStat : public TChartedStat {
    Q_OBJECT
public:
    explicit TFrmMonSaleStat(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
