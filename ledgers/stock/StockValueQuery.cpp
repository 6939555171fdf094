/*
 * Runs the search and price commands of the stock windows; each ends in Show, which records the
 * chosen state and runs its statement. Cancelling either dialog keeps the condition and the price
 * basis.
 */
#include "ledgers/stock/StockValueQuery.h"

#include "ledgers/stock/uPriceType.h"
#include "ledgers/stock/uStockCond.h"
#include "platform/ui/DialogService.h"

#include <QLabel>

namespace ledgers {

void StockValueQuery::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    TFrmStockCond dialog(this);
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    TakeCondition(dialog, core::QueryVariant::E);
    DateCaption.clear();
    LbCaption->clear();
    Show(0);
}

void StockValueQuery::BtPriceClick()
{
    TFrmPriceType dialog(this);
    // The dialog opens on the basis chosen last.
    dialog.PriceBasis = PriceBasis;
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    PriceBasis = dialog.PriceBasis;
    Show(PriceBasis);
}

} // namespace ledgers
