#pragma once
// The supplier picker "选择供应商": suppliers that are not stopped. Codes and telephone numbers
// are found by their beginning; F6 works in the list too, and the button "选择类别(&S)" keeps a
// category for the typed searches until "取消类别(&S)". See PartnerPicker for the contract.

#include "framework/pickers/PartnerPicker.h"

namespace framework
{

class TFrmFindSupplier : public PartnerPicker
{
    Q_OBJECT
public:
    explicit TFrmFindSupplier(QWidget* parent = nullptr);
};

} // namespace framework
