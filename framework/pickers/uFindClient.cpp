/*
 * Sets up the shared partner picker for clients, without F6 in the list or a category button.
 */
#include "framework/pickers/uFindClient.h"

namespace framework
{

TFrmFindClient::TFrmFindClient(QWidget* parent)
    : PartnerPicker({"选择客户", "FindClient", PartnerRows::Clients, "FrmFindClient", {false, false}, false, false},
                    parent)
{
    setObjectName(QStringLiteral("FrmFindClient"));
}

} // namespace framework
