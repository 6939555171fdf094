/*
 * Describes one window over income and expenditure lines together and passes it to the base class,
 * with two summed amounts and two bill prefixes where a single kind of line would need one of
 * each.
 */
#include "ledgers/accounts/lines/uInComeDlt.h"

#include "ledgers/accounts/lines/MoneyLineQuery.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"
#include "ledgers/browsers/BillOpenings.h"

namespace ledgers {

const framework::QueryDescription& TFrmInComeDlt::Description()
{
    // The lambda runs once, at the first call; later windows get the same description.
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d =
            MoneyLineWindow("FrmInComeDlt", &framework::MakeConditionDialog<TFrmInComeCondDlt>, core::QueryVariant::B,
                            "QueryIncome", {QStringLiteral("Itemsum"), QStringLiteral("Itemsumz")});
        d.bills = OpeningOf(OpeningWindow::LineQuery, {QStringLiteral("QS"), QStringLiteral("QZ")});
        d.billButton = QStringLiteral("查看单据(&L)");
        d.billColumn = QStringLiteral("FundBillNo");
        return d;
    }();
    return d;
}

TFrmInComeDlt::TFrmInComeDlt(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace ledgers
