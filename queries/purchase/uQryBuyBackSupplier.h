#pragma once
// "供应商进货退货统计": purchases set against their returns per supplier; "进货明细" (and the double click)
// drills into the supplier's purchase lines, "退货明细" into its return lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmBuyBackSupplier : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmBuyBackSupplier(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
