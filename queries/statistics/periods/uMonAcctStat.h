#pragma once
// "月资产负债统计": the stock, cash and bank, receivables and payables the month closing stored at the end of each closed month (MonAcctStat); balances are not added up.

#include "queries/statistics/periods/ClosedMonths.h"

namespace queries {

class TFrmMonAcctStat : public TClosedMonths {
    Q_OBJECT
public:
    explicit TFrmMonAcctStat(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
