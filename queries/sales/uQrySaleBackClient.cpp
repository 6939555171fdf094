/*
 * Describes a per-client statement over QuerySaleBack that sets sales beside returns, with the
 * client's contact and bank details on the row. Two drills start from the same row, one into the
 * sales lines and one into the return lines.
 */
#include "queries/sales/uQrySaleBackClient.h"

#include "queries/sales/SalesQueryParts.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutBack.h"
#include "queries/sales/uQryOutClientDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmSaleBackClient::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmSaleBackClient");
        d.dialog = &framework::MakeConditionDialog<TFrmOutCondDlt>;
        d.select = QStringLiteral("SELECT Client, ClientName, Tel, Contact, PostCode, TaxNo, BankNo, ") +
                   sales::SaleBackSums() + QStringLiteral(" FROM QuerySaleBack");
        // The contact and bank columns are grouped only so that they can be selected beside the
        // sums; they must match the select list.
        d.groupBy = QStringLiteral("Client, ClientName, Tel, Contact, PostCode, TaxNo, BankNo");
        d.orderBy = QStringLiteral("Client");
        // Both drills use the client code as their key, so the two line windows show the two sides
        // of the same client.
        d.drills = {{QStringLiteral("销售明细"), QStringLiteral("Client"), QStringLiteral("FrmOutClientDlt"),
                     &OpenQueryWindow<TFrmOutClientDlt>},
                    {QStringLiteral("退货明细"), QStringLiteral("Client"), QStringLiteral("FrmOutBack"),
                     &OpenQueryWindow<TFrmOutBack>, false}};
        return d;
    }();
    return d;
}

TFrmSaleBackClient::TFrmSaleBackClient(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
