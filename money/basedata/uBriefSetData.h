#pragma once
// The list of summary texts "摘要设置", ready-made texts for the summaries of money-bill lines.

#include "money/basedata/MoneyBaseList.h"

namespace money
{

class TFrmBriefSetData : public MoneyBaseList
{
    Q_OBJECT
public:
    explicit TFrmBriefSetData(QWidget* parent = nullptr);

protected:
    std::unique_ptr<MoneyBaseEdit> CreateEditDialog() override;
};

} // namespace money
