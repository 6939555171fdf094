#pragma once
// "年销售报表统计": the sales of one year month by month (sales, returns, their costs, the gain and
// the net sales, with the gain over the cost), charted by month; months without sales have no row.

#include "queries/sales/statistics/ChartedStat.h"

namespace queries {

class TFrmYearSaleStat : public TChartedStat {
    Q_OBJECT
public:
    explicit TFrmYearSaleStat(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
