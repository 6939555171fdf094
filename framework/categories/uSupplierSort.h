#pragma once
// The supplier category dialog "供应商分类", for maintenance and as a picker.

#include "framework/categories/uSortData.h"

namespace framework
{

class TFrmSupplierSort : public TFrmSortData
{
    Q_OBJECT
public:
    explicit TFrmSupplierSort(QWidget* parent = nullptr);
};

} // namespace framework
