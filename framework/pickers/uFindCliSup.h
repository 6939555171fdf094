#pragma once
// The partner picker "选择往来单位": every partner that is not stopped, clients and suppliers
// alike. Codes are found by their beginning, telephone numbers anywhere. It shares the
// remembered search mode of the client picker. See PartnerPicker for the contract.

#include "framework/pickers/PartnerPicker.h"

namespace framework
{

class TFrmFindCliSup : public PartnerPicker
{
    Q_OBJECT
public:
    explicit TFrmFindCliSup(QWidget* parent = nullptr);
};

} // namespace framework
