/*
 * Ties the shared base-data dialog to the MoneySort kind under its own object name.
 */
#include "money/basedata/uMoneySortDataEdit.h"

namespace money
{

TFrmMoneySortDataEdit::TFrmMoneySortDataEdit(QWidget* parent) : MoneyBaseEdit(MoneyBaseKind::MoneySort, parent)
{
    setObjectName(QStringLiteral("FrmMoneySortDataEdit"));
}

} // namespace money
