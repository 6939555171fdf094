#pragma once
// The condition dialog of "月销售报表统计": the year and the month, and the filters of the
// yearly report's dialog.

#include "queries/sales/statistics/uOutSaleYearCond.h"

namespace queries {

class TFrmOutSaleDateCond : public TFrmOutSaleYearCond {
    Q_OBJECT
public:
    explicit TFrmOutSaleDateCond(QWidget* parent = nullptr);
};

} // namespace queries
