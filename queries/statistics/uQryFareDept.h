#pragma once
// "部门费用汇总" (FrmFareDept): the expense cross table per department (FareCrossTable).

#include "queries/statistics/FareCrossTable.h"

namespace queries {

class TFrmFareDept : public TFareCrossTable {
    Q_OBJECT
public:
    explicit TFrmFareDept(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
    static const CrossTableSide& Side();
};

} // namespace queries
