#pragma once
// The window 调帐:应收款减少: a client's receivable lowered without goods behind it. Everything but its kind is the item-line bill base's.

#include "money/other/uMDIBaseOther.h"

namespace money {

class TFrmOtherDecys : public TFrmBaseOther {
    Q_OBJECT
public:
    explicit TFrmOtherDecys(QWidget* parent = nullptr);
};

} // namespace money
