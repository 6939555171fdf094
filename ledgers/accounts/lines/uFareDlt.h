#pragma once
// "费用明细帐" (FrmFareDlt): the expense lines of a period, each opening its expense bill
// read-only through "查看单据" or a double click (its hint promises the double click); also the
// window the expense analyses drill into.

#include "framework/bases/DescribedQuery.h"

namespace ledgers {

class TFrmFareDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmFareDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace ledgers
