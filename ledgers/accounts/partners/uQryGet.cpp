/*
 * Sets up the shared summary for the client side and names the client statement as the window its
 * rows open.
 */
#include "ledgers/accounts/partners/uQryGet.h"

#include "ledgers/accounts/partners/uGetClientDlt.h"

namespace ledgers {

const framework::QueryDescription& TFrmGet::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmGet");
        q.handOver = core::QueryVariant::Computed;
        q.moreSums = {QStringLiteral("LastNotpay"), QStringLiteral("TotalSum"), QStringLiteral("BePay"),
                      QStringLiteral("Thisnotpay")};
        return q;
    }();
    return d;
}

TFrmGet::TFrmGet(QWidget* parent) : TPartnerSummary(Description(), DebtSide::Client, parent)
{
    EditClient = EditPartner;
    EditClientSort = EditSort;
}

TStatementWindow* TFrmGet::StatementWindow()
{
    // A statement found already open is reused without being recorded in m_statement; only a newly
    // made one is.
    return OpenStatementWindow<TFrmGetClientDlt>(m_statement);
}

} // namespace ledgers
