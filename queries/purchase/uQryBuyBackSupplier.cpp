/*
 * Describes a summary of QueryBuyBack with one row per supplier, contact and bank details
 * included, for the base window to run. Its drills open the purchase lines or the return lines of
 * the supplier in the row.
 */
#include "queries/purchase/uQryBuyBackSupplier.h"

#include "queries/purchase/PurchaseQueryParts.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInBack.h"
#include "queries/purchase/uQryInSupplierDlt.h"

namespace queries {

using framework::OpenQueryWindow;
using framework::QueryDescription;

const QueryDescription& TFrmBuyBackSupplier::Description()
{
    static const QueryDescription d = [] {
        QueryDescription d;
        d.module = QStringLiteral("FrmBuyBackSupplier");
        d.dialog = &framework::MakeConditionDialog<TFrmInCondDlt>;
        d.select = QStringLiteral("SELECT Supplier, SupplierName, Tel, Contact, PostCode, TaxNo, BankNo, ") +
                   purchase::BuyBackSums() + QStringLiteral(" FROM QueryBuyBack");
        // The details are grouped too because they are selected unsummed. They do not split a
        // supplier while they agree on its lines; two different Tel values for one Supplier would
        // give two rows.
        d.groupBy = QStringLiteral("Supplier, SupplierName, Tel, Contact, PostCode, TaxNo, BankNo");
        d.orderBy = QStringLiteral("Supplier");
        d.drills = {{QStringLiteral("进货明细"), QStringLiteral("Supplier"), QStringLiteral("FrmInSupplierDlt"),
                     &OpenQueryWindow<TFrmINSupplierDlt>},
                    {QStringLiteral("退货明细"), QStringLiteral("Supplier"), QStringLiteral("FrmINBack"),
                     &OpenQueryWindow<TFrmINBack>, false}};
        return d;
    }();
    return d;
}

// Description() is static, so it can be called here before the base object exists.
TFrmBuyBackSupplier::TFrmBuyBackSupplier(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

} // namespace queries
