#pragma once
// "部门销售汇总": sales summed per department (sales without one form one row with an empty
// department); a row drills into the department's sales lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutDept : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutDept(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
