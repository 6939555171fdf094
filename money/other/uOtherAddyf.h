#pragma once
// The window 调帐:应付款增加: a supplier's payable raised without goods behind it. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherAddyf : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherAddyf(QWidget* parent = nullptr);
};

} // namespace money
