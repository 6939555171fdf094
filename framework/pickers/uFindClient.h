#pragma once
// The client picker "选择客户": clients that are not stopped. Its code search finds the text
// anywhere in the code, as does its telephone search. See PartnerPicker for the contract.

#include "framework/pickers/PartnerPicker.h"

namespace framework
{

class TFrmFindClient : public PartnerPicker
{
    Q_OBJECT
public:
    explicit TFrmFindClient(QWidget* parent = nullptr);
};

} // namespace framework
