#pragma once
// The condition dialog of the other stock-in lines (its fields: OtherStockCondDialog).

#include "queries/stock/conditions/OtherStockCondDialog.h"

namespace queries {

class TFrmOtherInCondDlt : public OtherStockCondDialog {
    Q_OBJECT
public:
    explicit TFrmOtherInCondDlt(QWidget* parent = nullptr);
};

} // namespace queries
