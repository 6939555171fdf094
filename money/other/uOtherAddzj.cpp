/*
 * Opens the item-line bill window for the AddZj kind.
 */
#include "money/other/uOtherAddzj.h"

namespace money {

TFrmOtherAddzj::TFrmOtherAddzj(QWidget* parent) : TFrmBaseOther(OtherBillKind::AddZj(), parent)
{
    setObjectName(Kind.ModuleCode);
}

} // namespace money
