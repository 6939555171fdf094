#pragma once
// The recipient picker "选择供应商" of the SMS sending window: active suppliers; "多选加入" takes
// every row the list shows. See SmsPartnerPicker for the contract.

#include "sms/SmsPartnerPicker.h"

namespace sms
{

class TFrmFindSupplier1 : public SmsPartnerPicker
{
    Q_OBJECT
public:
    explicit TFrmFindSupplier1(QWidget* parent = nullptr);
};

} // namespace sms
