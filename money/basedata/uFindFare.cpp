/*
 * Offers the Fare rows for picking and adds new ones through the list's own dialog.
 */
#include "money/basedata/uFindFare.h"

#include "money/basedata/uFareDataEdit.h"

namespace money
{

TFrmFindFare::TFrmFindFare(QWidget* parent) : MoneyBasePicker(MoneyBaseKind::Fare, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmFindFare::CreateEditDialog()
{
    return std::make_unique<TFrmFareDataEdit>(this);
}

} // namespace money
