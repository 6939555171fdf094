/*
 * Passes the Fare bill kind to TFrmBaseOther and takes its module code as object name.
 */
#include "money/other/uOtherFare.h"

namespace money {

TFrmOtherFare::TFrmOtherFare(QWidget* parent) : TFrmBaseOther(OtherBillKind::Fare(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
