/*
 * Passes the Income bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtherInCome.h"

namespace money {

TFrmOtherInCome::TFrmOtherInCome(QWidget* parent) : TFrmBaseOther(OtherBillKind::Income(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
