#pragma once
// The window 调帐:应付款减少: a supplier's payable lowered without goods behind it. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherdecyf : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherdecyf(QWidget* parent = nullptr);
};

} // namespace money
