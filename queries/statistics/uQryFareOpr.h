#pragma once
// "员工费用汇总" (FrmFareOpr): the expense cross table per staff member (FareCrossTable).

#include "queries/statistics/FareCrossTable.h"

namespace queries {

class TFrmFareOpr : public TFareCrossTable {
    Q_OBJECT
public:
    explicit TFrmFareOpr(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
    static const CrossTableSide& Side();
};

} // namespace queries
