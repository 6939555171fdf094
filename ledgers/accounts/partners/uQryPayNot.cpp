/*
 * Sets up the shared open-bills window for the supplier side, with its own module name.
 */
#include "ledgers/accounts/partners/uQryPayNot.h"

namespace ledgers {

const framework::QueryDescription& TFrmPayNot::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmPayNot");
        q.handOver = core::QueryVariant::N;
        // Unlike the client window, this one sums no DecSum column.
        q.moreSums = {QStringLiteral("TotalSum"), QStringLiteral("PaySum"), QStringLiteral("NotPaySum")};
        return q;
    }();
    return d;
}

TFrmPayNot::TFrmPayNot(QWidget* parent) : TOpenBillsWindow(Description(), DebtSide::Supplier, parent)
{
    EditSupplier = EditPartner;
    EditSupplierSort = EditSort;
}

} // namespace ledgers
