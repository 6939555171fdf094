/*
 * Sets up SmsPartnerPicker with client rows; the class adds no behaviour of its own.
 */
#include "sms/uFindClient1.h"

namespace sms
{

TFrmFindClient1::TFrmFindClient1(QWidget* parent)
    : SmsPartnerPicker({"FrmFindClient1", "选择客户", "FindClient1",
                        framework::PartnerRows::Clients, "FrmFindClient", true},
                       parent)
{
}

} // namespace sms
