/*
 * Configures the shared expense cross table for staff: the expense condition dialog, and a side
 * that pairs the list of staff names with the field ClerkName.
 */
#include "queries/statistics/uQryFareOpr.h"

#include "ledgers/accounts/lines/uMoneyLineCond.h"

namespace queries {

const framework::QueryDescription& TFrmFareOpr::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmFareOpr");
        d.dialog = &framework::MakeConditionDialog<ledgers::TFrmFareCondDlt>;
        // Its columns come from the staff on file, not from a layout.
        d.hideLayoutButton = true;
        return d;
    }();
    return d;
}

const CrossTableSide& TFrmFareOpr::Side()
{
    // The filter drops both empty and NULL names, and AutoId settles the order of people with
    // equal Ids.
    static const CrossTableSide s{QStringLiteral("SELECT Name FROM Operationer WHERE Name <> '' ORDER BY Id, AutoId"),
                                  QStringLiteral("ClerkName")};
    return s;
}

TFrmFareOpr::TFrmFareOpr(QWidget* parent) : TFareCrossTable(Description(), Side(), parent)
{
}

} // namespace queries
