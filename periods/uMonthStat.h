#pragma once
// "月结": proposes the month to close (the month after the last closed one, or the month of the
// accounts' start date) and closes it on "确定". An error leaves the window open.

#include "periods/MonthFormBase.h"

namespace periods
{

class TFrmMonthStat : public TMonthFormBase
{
    Q_OBJECT
public:
    explicit TFrmMonthStat(QWidget* parent = nullptr);

    void SetupForm() override;
    void FormActivate() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

} // namespace periods
