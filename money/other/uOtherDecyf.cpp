/*
 * Passes the DecYf bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtherDecyf.h"

namespace money {

TFrmOtherdecyf::TFrmOtherdecyf(QWidget* parent) : TFrmBaseOther(OtherBillKind::DecYf(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
