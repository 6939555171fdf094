/*
 * Sets up the shared summary for the supplier side and names the supplier statement as the window
 * its rows open.
 */
#include "ledgers/accounts/partners/uQryPay.h"

#include "ledgers/accounts/partners/uPaySupplierDlt.h"

namespace ledgers {

const framework::QueryDescription& TFrmPay::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmPay");
        q.handOver = core::QueryVariant::Computed;
        q.moreSums = {QStringLiteral("LastNotpay"), QStringLiteral("TotalSum"), QStringLiteral("BePay"),
                      QStringLiteral("Thisnotpay")};
        return q;
    }();
    return d;
}

TFrmPay::TFrmPay(QWidget* parent) : TPartnerSummary(Description(), DebtSide::Supplier, parent)
{
    EditSupplier = EditPartner;
    EditSupplierSort = EditSort;
}

TStatementWindow* TFrmPay::StatementWindow()
{
    // Only a statement made here is recorded in m_statement; one that was already open is returned
    // as it is.
    return OpenStatementWindow<TFrmPaySupplierDlt>(m_statement);
}

} // namespace ledgers
