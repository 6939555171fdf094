/*
 * Builds the description of a payment-line query window on first use and passes that one shared
 * instance to the TModalLineQuery constructor for every window made.
 */
#include "ledgers/accounts/lines/uPayDlt.h"

#include "ledgers/accounts/lines/uMoneyLineCond.h"

namespace ledgers {

const framework::QueryDescription& TFrmPayDlt::Description()
{
    static const framework::QueryDescription d =
        MoneyLineWindow("FrmPayDlt", &framework::MakeConditionDialog<TFrmPayCondDlt>, core::QueryVariant::M, "QueryPay",
                        {QStringLiteral("PaySum")});
    return d;
}

TFrmPayDlt::TFrmPayDlt(QWidget* parent) : TModalLineQuery(Description(), parent)
{
}

} // namespace ledgers
