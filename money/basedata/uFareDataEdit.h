#pragma once
// The dialog of one expense item "费用设置": its name and whether it is income or expenditure.

#include "money/basedata/MoneyBaseEdit.h"

namespace money
{

class TFrmFareDataEdit : public MoneyBaseEdit
{
    Q_OBJECT
public:
    explicit TFrmFareDataEdit(QWidget* parent = nullptr);
};

} // namespace money
