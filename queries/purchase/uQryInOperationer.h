#pragma once
// "业务员进货汇总": purchases summed per salesman; a row drills into the salesman's purchase lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINOperationer : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINOperationer(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
