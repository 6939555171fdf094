#pragma once
// "客户优惠统计": each sales bill with a discount, its sales and returned amounts; a row opens the
// bill read-only. Its menu item checks the client summary's module as well as its own.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutClientDec : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutClientDec(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
