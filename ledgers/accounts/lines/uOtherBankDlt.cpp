/*
 * Describes a bank query window once, on first use, and passes that shared description to the base
 * class constructor.
 */
#include "ledgers/accounts/lines/uOtherBankDlt.h"

#include "ledgers/accounts/lines/MoneyLineQuery.h"
#include "ledgers/browsers/uBillListCond.h"

namespace ledgers {

const framework::QueryDescription& TFrmOtherBankDlt::Description()
{
    // The inner d hides the static one and is returned by value, so the ordering is set before the
    // shared description becomes const.
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d = MoneyLineWindow("FrmOtherBankDlt", &framework::MakeConditionDialog<TFrmBankCond>,
                                                        core::QueryVariant::B, "QueryBank", {QStringLiteral("Sums")});
        // One row per bill: the number alone is the key.
        d.orderBy = QStringLiteral("Dates, FundBillNo");
        return d;
    }();
    return d;
}

TFrmOtherBankDlt::TFrmOtherBankDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace ledgers
