/*
 * Lists the MoneySort rows, which are currencies despite the class name, and edits them through
 * the currency dialog.
 */
#include "money/basedata/uPayModeData.h"

#include "money/basedata/uMoneySortDataEdit.h"

namespace money
{

TFrmPayModeData::TFrmPayModeData(QWidget* parent) : MoneyBaseList(MoneyBaseKind::MoneySort, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmPayModeData::CreateEditDialog()
{
    return std::make_unique<TFrmMoneySortDataEdit>(this);
}

} // namespace money
