#pragma once
// The condition dialog of "月销售及回款统计": the year and the month, and the client and salesman
// filters of the yearly window's dialog.

#include "queries/sales/statistics/uOutCondtj2.h"

namespace queries {

class TFrmOutCondtj : public TFrmOutCondtj2 {
    Q_OBJECT
public:
    explicit TFrmOutCondtj(QWidget* parent = nullptr);
};

} // namespace queries
