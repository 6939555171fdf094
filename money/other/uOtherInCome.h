#pragma once
// The window 其他收入: income received into a cash or bank account, item by item. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherInCome : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherInCome(QWidget* parent = nullptr);
};

} // namespace money
