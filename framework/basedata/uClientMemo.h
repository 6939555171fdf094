#pragma once
// The remarks editor "客户备注" of the partner cards: the goods remarks editor under its own
// caption.

#include "framework/basedata/uGoodsMemo.h"

namespace framework
{

class TFrmClientMemo : public TFrmGoodsMemo
{
    Q_OBJECT
public:
    explicit TFrmClientMemo(QWidget* parent = nullptr);
};

} // namespace framework
