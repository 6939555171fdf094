/*
 * Lists the Brief rows of the money base data and opens the summary-text dialog to edit them.
 */
#include "money/basedata/uBriefSetData.h"

#include "money/basedata/uBriefSetDataEdit.h"

namespace money
{

TFrmBriefSetData::TFrmBriefSetData(QWidget* parent) : MoneyBaseList(MoneyBaseKind::Brief, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmBriefSetData::CreateEditDialog()
{
    return std::make_unique<TFrmBriefSetDataEdit>(this);
}

} // namespace money
