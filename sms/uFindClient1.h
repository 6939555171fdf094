#pragma once
// The recipient picker "选择客户" of the SMS sending window: active clients; rows can be ticked and
// "多选加入" takes the ticked ones. See SmsPartnerPicker for the contract.

#include "sms/SmsPartnerPicker.h"

namespace sms
{

class TFrmFindClient1 : public SmsPartnerPicker
{
    Q_OBJECT
public:
    explicit TFrmFindClient1(QWidget* parent = nullptr);
};

} // namespace sms
