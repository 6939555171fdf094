/*
 * Lists the OtherType rows, income and expenditure types together, and opens their shared dialog
 * to edit them.
 */
#include "money/basedata/uOtherTypeData.h"

#include "money/basedata/uOtherTypeDataEdit.h"

namespace money
{

TFrmOtherTypeData::TFrmOtherTypeData(QWidget* parent) : MoneyBaseList(MoneyBaseKind::OtherType, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmOtherTypeData::CreateEditDialog()
{
    return std::make_unique<TFrmOtherTypeDataEdit>(this);
}

} // namespace money
