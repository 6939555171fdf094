#pragma once
// The window 调帐:增加资金: money added to a cash or bank account by an adjustment. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherAddzj : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherAddzj(QWidget* parent = nullptr);
};

} // namespace money
