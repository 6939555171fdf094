#pragma once
// "供应商进货明细": the purchase lines of the condition by date, the drill target of the supplier
// summaries; a row opens its purchase bill read-only.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINSupplierDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINSupplierDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
