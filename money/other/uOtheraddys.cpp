/*
 * Passes the AddYs bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtheraddys.h"

namespace money {

TFrmOtheraddys::TFrmOtheraddys(QWidget* parent) : TFrmBaseOther(OtherBillKind::AddYs(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
