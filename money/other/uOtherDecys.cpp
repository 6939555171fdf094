/*
 * Passes the DecYs bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtherDecys.h"

namespace money {

TFrmOtherDecys::TFrmOtherDecys(QWidget* parent) : TFrmBaseOther(OtherBillKind::DecYs(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
