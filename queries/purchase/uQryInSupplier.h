#pragma once
// "供应商进货汇总": purchases summed per supplier; a row drills into the supplier's purchase lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmINSupplier : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINSupplier(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
