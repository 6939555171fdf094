#pragma once
// "部门领料汇总": material issues summed per department (the lines of no department in one row of
// their own, its department empty); a row drills into the department's lines. Like its detail
// window it takes the period but no condition summary.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMatOutDeptZ : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMatOutDeptZ(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
