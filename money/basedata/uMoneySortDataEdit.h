#pragma once
// The dialog of one currency "币种汇率": the currency and its exchange rate, both required.

#include "money/basedata/MoneyBaseEdit.h"

namespace money
{

class TFrmMoneySortDataEdit : public MoneyBaseEdit
{
    Q_OBJECT
public:
    explicit TFrmMoneySortDataEdit(QWidget* parent = nullptr);
};

} // namespace money
