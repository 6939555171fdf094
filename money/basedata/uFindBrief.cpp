/*
 * Offers the Brief rows for picking; a new one is entered in the same dialog the list uses.
 */
#include "money/basedata/uFindBrief.h"

#include "money/basedata/uBriefSetDataEdit.h"

namespace money
{

TFrmFindBrief::TFrmFindBrief(QWidget* parent) : MoneyBasePicker(MoneyBaseKind::Brief, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmFindBrief::CreateEditDialog()
{
    return std::make_unique<TFrmBriefSetDataEdit>(this);
}

} // namespace money
