/*
 * Opens the item-line bill window for the AddYf kind.
 */
#include "money/other/uOtherAddyf.h"

namespace money {

TFrmOtherAddyf::TFrmOtherAddyf(QWidget* parent) : TFrmBaseOther(OtherBillKind::AddYf(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
