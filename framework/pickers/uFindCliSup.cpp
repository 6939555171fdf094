#include "framework/pickers/uFindCliSup.h"

namespace framework
{

// The mode box stores its mode in the row the picker reads at opening and F6 writes, so that
// the mode chosen here is the one it opens with next time.
TFrmFindCliSup::TFrmFindCliSup(QWidget* parent)
    : PartnerPicker({"选择往来单位", "FindCliSup", PartnerRows::All, "FrmFindClient", {true, false}, false, false},
                    parent)
{
    setObjectName(QStringLiteral("FrmFindCliSup"));
}

} // namespace framework
