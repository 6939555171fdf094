/*
 * Ties the shared base-data dialog to the Fare kind and names it.
 */
#include "money/basedata/uFareDataEdit.h"

namespace money
{

TFrmFareDataEdit::TFrmFareDataEdit(QWidget* parent) : MoneyBaseEdit(MoneyBaseKind::Fare, parent)
{
    setObjectName(QStringLiteral("FrmFareDataEdit"));
}

} // namespace money
