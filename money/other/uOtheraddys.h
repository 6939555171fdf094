#pragma once
// The window 调帐:应收款增加: a client's receivable raised without goods behind it. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtheraddys : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtheraddys(QWidget* parent = nullptr);
};

} // namespace money
