#pragma once
// "客户销售退货统计": sales set against their returns per client; "销售明细" (and the double click)
// drills into the client's sales lines, "退货明细" into its return lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmSaleBackClient : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmSaleBackClient(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
