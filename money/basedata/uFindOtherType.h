#pragma once
// The income/expenditure-type picker "选择收支设置" of the other-income and other-expenditure bills;
// a caller that sets TypeFilter ("收入" or "支出") is offered only the types of that kind.

#include "money/basedata/MoneyBasePicker.h"

namespace money
{

class TFrmFindOtherType : public MoneyBasePicker
{
    Q_OBJECT
public:
    explicit TFrmFindOtherType(QWidget* parent = nullptr);

    // Empty: every type.
    QString TypeFilter;

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
    bool Offers(db::DataSet& row) const override;
};

} // namespace money
