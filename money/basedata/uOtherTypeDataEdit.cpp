/*
 * Ties the shared base-data dialog to the OtherType kind and names it.
 */
#include "money/basedata/uOtherTypeDataEdit.h"

namespace money
{

TFrmOtherTypeDataEdit::TFrmOtherTypeDataEdit(QWidget* parent) : MoneyBaseEdit(MoneyBaseKind::OtherType, parent)
{
    setObjectName(QStringLiteral("FrmOtherTypeDataEdit"));
}

} // namespace money
