#pragma once
// The remarks editor "供应商备注" of the supplier cards: the goods remarks editor under its own
// caption.

#include "framework/basedata/uGoodsMemo.h"

namespace framework
{

class TFrmSupplierMemo : public TFrmGoodsMemo
{
    Q_OBJECT
public:
    explicit TFrmSupplierMemo(QWidget* parent = nullptr);
};

} // namespace framework
