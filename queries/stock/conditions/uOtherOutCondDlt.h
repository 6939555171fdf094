#pragma once
// The condition dialog of the other stock-out lines (its fields: OtherStockCondDialog).

#include "queries/stock/conditions/OtherStockCondDialog.h"

namespace queries {

class TFrmOtherOutCondDlt : public OtherStockCondDialog {
    Q_OBJECT
public:
    explicit TFrmOtherOutCondDlt(QWidget* parent = nullptr);
};

} // namespace queries
