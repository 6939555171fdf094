#pragma once
// What the two current-stock windows (per storage and over all storages) share: the condition
// dialog TFrmStockCond again through " 查询(&F)", and the price basis chosen in TFrmPriceType,
// kept while the window stays open, whose statement replaces the rows shown.

#include "framework/bases/DescribedQuery.h"

class QAction;

namespace ledgers {

class StockValueQuery : public framework::TDescribedQuery {
    Q_OBJECT
public:
    using TDescribedQuery::TDescribedQuery;

    // The dialog again: on OK its condition, the stock cost listed (the basis is kept).
    void BtFindClick() override;
    // "价格方式(&J)".
    void BtPriceClick();

    QAction* BtPrice = nullptr;
    int PriceBasis = 0;

protected:
    // The statement of a shown state: -1 the window's first statement, 0..6 a price basis.
    virtual const framework::QueryDescription& Statement(int shown) const = 0;
    const framework::QueryDescription& StatementDescription() const override { return Statement(m_shown); }
    void Show(int shown)
    {
        m_shown = shown;
        RunFirstStatement();
    }

private:
    int m_shown = -1;
};

} // namespace ledgers
