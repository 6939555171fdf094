#pragma once
// "供应商进货优惠": each purchase bill with a discount, its purchase and returned amounts; a row opens the
// bill read-only. Its menu item checks the supplier summary's module as well as its own.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmInSupplierDec : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmInSupplierDec(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
