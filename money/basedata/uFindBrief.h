#pragma once
// The summary-text picker "选择摘要设置" of the money-bill lines.

#include "money/basedata/MoneyBasePicker.h"

namespace money
{

class TFrmFindBrief : public MoneyBasePicker
{
    Q_OBJECT
public:
    explicit TFrmFindBrief(QWidget* parent = nullptr);

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
};

} // namespace money
