#pragma once
// The window 调帐:减少资金: money taken from a cash or bank account by an adjustment. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherDeczj : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherDeczj(QWidget* parent = nullptr);
};

} // namespace money
