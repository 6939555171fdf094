#pragma once
// The list of currencies and their exchange rates "币种汇率" (hidden menu item "支付方式").

#include "money/basedata/MoneyBaseList.h"

namespace money
{

class TFrmPayModeData : public MoneyBaseList
{
    Q_OBJECT
public:
    explicit TFrmPayModeData(QWidget* parent = nullptr);

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
};

} // namespace money
