#pragma once
// "月业务金额统计": the business amounts the month closing stored for each closed month (MonStat), every amount summed in the footer. A modal window.

#include "queries/statistics/periods/ClosedMonths.h"

namespace queries {

class TFrmMonStat : public TClosedMonths {
    Q_OBJECT
public:
    explicit TFrmMonStat(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
