#pragma once
// The window 费用单: expenses paid from a cash or bank account, item by item. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherFare : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherFare(QWidget* parent = nullptr);
};

} // namespace money
