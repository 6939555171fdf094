#pragma once
// The partner category dialog "单位分类", for maintenance and as a picker.

#include "framework/categories/uSortData.h"

namespace framework
{

class TFrmClientSort : public TFrmSortData
{
    Q_OBJECT
public:
    explicit TFrmClientSort(QWidget* parent = nullptr);
};

} // namespace framework
