/*
 * Sums QueryStock to one row per storage and loads the result as soon as the window is shown, with
 * no condition dialog in between.
 */
#include "ledgers/stock/uStockCang.h"

namespace ledgers {

const framework::QueryDescription& TFrmStockCang::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmStockCang");
        q.handOver = core::QueryVariant::NModal;
        q.select = QStringLiteral("SELECT StorageNo, StorageName, SUM(Quantity) AS Quantity, SUM(CostSum) AS Sums FROM QueryStock");
        q.groupBy = QStringLiteral("StorageNo, StorageName");
        q.orderBy = QStringLiteral("StorageNo");
        return q;
    }();
    return d;
}

TFrmStockCang::TFrmStockCang(QWidget* parent) : TDescribedQuery(Description(), parent)
{
}

void TFrmStockCang::FormShow()
{
    TDescribedQuery::FormShow();
    // The base FormShow runs first; the rows are loaded here because no dialog starts the query.
    RunFirstStatement();
}

void TFrmStockCang::BtFindClick()
{
    // Names TMDIBaseQuery outright, so nothing that TDescribedQuery may add for this button runs.
    TMDIBaseQuery::BtFindClick();
}

} // namespace ledgers
