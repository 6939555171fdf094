#pragma once
// The dialog of one summary text "摘要名称": the ready-made text the money bills offer.

#include "money/basedata/MoneyBaseEdit.h"

namespace money
{

class TFrmBriefSetDataEdit : public MoneyBaseEdit
{
    Q_OBJECT
public:
    explicit TFrmBriefSetDataEdit(QWidget* parent = nullptr);
};

} // namespace money
