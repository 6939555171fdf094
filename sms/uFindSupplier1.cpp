/*
 * Sets up SmsPartnerPicker with supplier rows and adds nothing else to it.
 */
#include "sms/uFindSupplier1.h"

namespace sms
{

TFrmFindSupplier1::TFrmFindSupplier1(QWidget* parent)
    : SmsPartnerPicker({"FrmFindSupplier1", "选择供应商", "FindSupplier1",
                        framework::PartnerRows::Suppliers, "FrmFindSupplier", false},
                       parent)
{
}

} // namespace sms
