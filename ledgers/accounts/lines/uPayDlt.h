#pragma once
// "付款单付款明细" (FrmPayDlt): the lines of payments, one row per bill a payment settled, over the period and
// conditions of its dialog; a modal window made anew for each use of its menu item.

#include "ledgers/accounts/lines/MoneyLineQuery.h"

namespace ledgers {

class TFrmPayDlt : public TModalLineQuery {
    Q_OBJECT
public:
    explicit TFrmPayDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace ledgers
