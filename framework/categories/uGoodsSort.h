#pragma once
// The goods category dialog "商品分类", for maintenance and as a picker.

#include "framework/categories/uSortData.h"

namespace framework
{

class TFrmGoodsSort : public TFrmSortData
{
    Q_OBJECT
public:
    explicit TFrmGoodsSort(QWidget* parent = nullptr);
};

} // namespace framework
