#pragma once
// "部门领料明细": the material-issue lines by date, the drill target of the department summary; it
// takes the period but no condition summary, so its printout carries the date line alone. A row
// opens its issue read-only, copying left as the bill window allows it.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMatOutDept : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMatOutDept(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
