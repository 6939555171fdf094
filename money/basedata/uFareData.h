#pragma once
// The list of expense items "费用设置" (menu "费用类型"), whose rows are the lines of expense bills.

#include "money/basedata/MoneyBaseList.h"

namespace money
{

class TFrmFareData : public MoneyBaseList
{
    Q_OBJECT
public:
    explicit TFrmFareData(QWidget* parent = nullptr);

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
};

} // namespace money
