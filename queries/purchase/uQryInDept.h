#pragma once
// "部门进货汇总": purchases summed per department; a row drills into the department's purchase lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINDept : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINDept(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
