#pragma once
// "客户销售毛利": the gain of sales per client (sales less returns less their net cost) with its
// rate; a row drills into the client's sales and return lines.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutClientGain : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutClientGain(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
