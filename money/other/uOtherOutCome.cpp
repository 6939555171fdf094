/*
 * Passes the Outcome bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtherOutCome.h"

namespace money {

TFrmOtherOutCome::TFrmOtherOutCome(QWidget* parent) : TFrmBaseOther(OtherBillKind::Outcome(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
