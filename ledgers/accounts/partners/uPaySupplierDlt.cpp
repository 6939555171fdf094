/*
 * Sets up the shared statement window for the supplier side, with its own module name and the same
 * two summed columns as the client statement.
 */
#include "ledgers/accounts/partners/uPaySupplierDlt.h"

namespace ledgers {

const framework::QueryDescription& TFrmPaySupplierDlt::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmPaySupplierDlt");
        q.handOver = core::QueryVariant::T;
        q.moreSums = {QStringLiteral("GetSum"), QStringLiteral("PaySum")};
        return q;
    }();
    return d;
}

TFrmPaySupplierDlt::TFrmPaySupplierDlt(QWidget* parent)
    : TStatementWindow(Description(), DebtSide::Supplier, parent)
{
    // A second name for the base's edit, not another widget.
    EditSupplier = PartyEdit;
}

} // namespace ledgers
