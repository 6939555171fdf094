#pragma once
// The expense-item picker "选择费用设置" of the expense bills and the condition dialogs.

#include "money/basedata/MoneyBasePicker.h"

namespace money
{

class TFrmFindFare : public MoneyBasePicker
{
    Q_OBJECT
public:
    explicit TFrmFindFare(QWidget* parent = nullptr);

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
};

} // namespace money
