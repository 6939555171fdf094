#pragma once
// "月商品销售分析": every goods item with its sales amount and quantity in each month of the present
// calendar year and their totals, under two-level titles (the month over amount and quantity). It
// has no conditions and no query button; its chart shows the current item's months of the year
// of the computer's clock.

#include "platform/db/Query.h"
#include "queries/sales/statistics/ChartedStat.h"

namespace queries {

class TFrmMonGsSale : public TChartedStat {
    Q_OBJECT
public:
    explicit TFrmMonGsSale(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void SetupForm() override;
    // The current item's sales lines of the clock's year by month (ADOQuery1), charted.
    void BtChartClick() override;

    db::Query ADOQuery1;
};

} // namespace queries
