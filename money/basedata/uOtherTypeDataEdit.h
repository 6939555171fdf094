#pragma once
// The dialog of one income or expenditure type "收支设置": its name and its kind, both required.

#include "money/basedata/MoneyBaseEdit.h"

namespace money
{

class TFrmOtherTypeDataEdit : public MoneyBaseEdit
{
    Q_OBJECT
public:
    explicit TFrmOtherTypeDataEdit(QWidget* parent = nullptr);
};

} // namespace money
