#pragma once
// The window 其他支出: other expenditure paid from a cash or bank account, item by item. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherOutCome : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherOutCome(QWidget* parent = nullptr);
};

} // namespace money
