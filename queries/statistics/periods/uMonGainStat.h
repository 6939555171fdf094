#pragma once
// "月经营状况分析": the operating result the month closing stored for each closed month (MonGainStat), every amount summed in the footer.

#include "queries/statistics/periods/ClosedMonths.h"

namespace queries {

class TFrmMonGainStat : public TClosedMonths {
    Q_OBJECT
public:
    explicit TFrmMonGainStat(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
