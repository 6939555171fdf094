#pragma once
// "实时库存金额": a modal window with the stock quantity and cost amount of each storage.

#include "framework/bases/DescribedQuery.h"

namespace ledgers {

class TFrmStockCang : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmStockCang(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void FormShow() override;
    // The rights test only: the rows stay.
    void BtFindClick() override;
};

} // namespace ledgers
