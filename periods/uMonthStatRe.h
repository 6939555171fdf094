#pragma once
// "反月结": shows the last closed month and reopens it on "确定"; with no month closed "确定"
// is disabled. An error leaves the window open.

#include "periods/MonthFormBase.h"

namespace periods
{

class TFrmMonthStatRe : public TMonthFormBase
{
    Q_OBJECT
public:
    explicit TFrmMonthStatRe(QWidget* parent = nullptr);

    void SetupForm() override;
    void FormActivate() override;
    void BitBtn1Click();
    void BitBtn2Click();
};

} // namespace periods
