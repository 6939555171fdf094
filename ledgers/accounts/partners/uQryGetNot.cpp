/*
 * Sets up the shared open-bills window for the client side, with its module name and four summed
 * columns.
 */
#include "ledgers/accounts/partners/uQryGetNot.h"

namespace ledgers {

const framework::QueryDescription& TFrmGetNot::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmGetNot");
        q.handOver = core::QueryVariant::N;
        q.moreSums = {QStringLiteral("TotalSum"), QStringLiteral("DecSum"), QStringLiteral("PaySum"),
                      QStringLiteral("NotPaySum")};
        return q;
    }();
    return d;
}

TFrmGetNot::TFrmGetNot(QWidget* parent) : TOpenBillsWindow(Description(), DebtSide::Client, parent)
{
    // Both members are second names for the base's edits, not further widgets.
    EditClient = EditPartner;
    EditClientSort = EditSort;
}

} // namespace ledgers
