#pragma once
// The list of income and expenditure types "其他收支设置", the lines of other-income and other-expenditure bills.

#include "money/basedata/MoneyBaseList.h"

namespace money
{

class TFrmOtherTypeData : public MoneyBaseList
{
    Q_OBJECT
public:
    explicit TFrmOtherTypeData(QWidget* parent = nullptr);

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
};

} // namespace money
