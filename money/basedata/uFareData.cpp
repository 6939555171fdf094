/*
 * Lists the Fare rows of the money base data and opens the expense-item dialog for them.
 */
#include "money/basedata/uFareData.h"

#include "money/basedata/uFareDataEdit.h"

namespace money
{

TFrmFareData::TFrmFareData(QWidget* parent) : MoneyBaseList(MoneyBaseKind::Fare, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmFareData::CreateEditDialog()
{
    return std::make_unique<TFrmFareDataEdit>(this);
}

} // namespace money
