/*
 * Describes the expense line window over QueryFare; the constructor hands that description to the
 * base class, which does the rest.
 */
#include "ledgers/accounts/lines/uFareDlt.h"

#include "ledgers/accounts/lines/MoneyLineQuery.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"
#include "ledgers/browsers/BillOpenings.h"

namespace ledgers {

const framework::QueryDescription& TFrmFareDlt::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d = MoneyLineWindow("FrmFareDlt", &framework::MakeConditionDialog<TFrmFareCondDlt>,
                                                        core::QueryVariant::B, "QueryFare", {QStringLiteral("ItemSum")});
        // These settings are added to the shared line description: the bill behind a row is found
        // through its FundBillNo.
        d.bills = OpeningOf(OpeningWindow::LineQuery, {QStringLiteral("FY")});
        d.billColumn = QStringLiteral("FundBillNo");
        return d;
    }();
    return d;
}

TFrmFareDlt::TFrmFareDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace ledgers
