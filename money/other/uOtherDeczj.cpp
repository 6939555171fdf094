/*
 * Passes the DecZj bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtherDeczj.h"

namespace money {

TFrmOtherDeczj::TFrmOtherDeczj(QWidget* parent) : TFrmBaseOther(OtherBillKind::DecZj(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
