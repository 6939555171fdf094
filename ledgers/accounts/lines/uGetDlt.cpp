/*
 * Supplies the description of the receipt line window, with PaySum as its extra footer sum, and
 * leaves running the query to TModalLineQuery.
 */
#include "ledgers/accounts/lines/uGetDlt.h"

#include "ledgers/accounts/lines/uMoneyLineCond.h"

namespace ledgers {

const framework::QueryDescription& TFrmGetDlt::Description()
{
    static const framework::QueryDescription d =
        MoneyLineWindow("FrmGetDlt", &framework::MakeConditionDialog<TFrmGetCondDlt>, core::QueryVariant::M, "QueryGet",
                        {QStringLiteral("PaySum")});
    return d;
}

TFrmGetDlt::TFrmGetDlt(QWidget* parent) : TModalLineQuery(Description(), parent)
{
}

} // namespace ledgers
