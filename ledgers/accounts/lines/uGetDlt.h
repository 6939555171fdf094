#pragma once
// "收款单收款明细" (FrmGetDlt): the lines of receipts, one row per bill a receipt settled, over the period and
// conditions of its dialog; a modal window made anew for each use of its menu item.

#include "ledgers/accounts/lines/MoneyLineQuery.h"

namespace ledgers {

class TFrmGetDlt : public TModalLineQuery {
    Q_OBJECT
public:
    explicit TFrmGetDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace ledgers
