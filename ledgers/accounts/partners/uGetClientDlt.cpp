/*
 * Sets up the shared statement window for the client side, with its own module name and the two
 * summed columns GetSum and PaySum.
 */
#include "ledgers/accounts/partners/uGetClientDlt.h"

namespace ledgers {

const framework::QueryDescription& TFrmGetClientDlt::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmGetClientDlt");
        q.handOver = core::QueryVariant::T;
        q.moreSums = {QStringLiteral("GetSum"), QStringLiteral("PaySum")};
        return q;
    }();
    return d;
}

TFrmGetClientDlt::TFrmGetClientDlt(QWidget* parent) : TStatementWindow(Description(), DebtSide::Client, parent)
{
    // A second name for the base's edit, not another widget.
    EditClient = PartyEdit;
}

} // namespace ledgers
