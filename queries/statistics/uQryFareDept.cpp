/*
 * Configures the shared expense cross table for departments: a description with the expense
 * condition dialog, and a side that pairs the list of department Ids with the field Department.
 */
#include "queries/statistics/uQryFareDept.h"

#include "ledgers/accounts/lines/uMoneyLineCond.h"

namespace queries {

const framework::QueryDescription& TFrmFareDept::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmFareDept");
        d.dialog = &framework::MakeConditionDialog<ledgers::TFrmFareCondDlt>;
        // Its columns come from the department on file, not from a layout.
        d.hideLayoutButton = true;
        return d;
    }();
    return d;
}

const CrossTableSide& TFrmFareDept::Side()
{
    static const CrossTableSide s{QStringLiteral("SELECT Id FROM Department ORDER BY Id"),
                                  QStringLiteral("Department")};
    return s;
}

// Both arguments are evaluated before the base object exists, which is why their functions are
// static.
TFrmFareDept::TFrmFareDept(QWidget* parent) : TFareCrossTable(Description(), Side(), parent)
{
}

} // namespace queries
