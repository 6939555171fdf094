#pragma once
// "更改密码": changes the SMS account's password at the service and, once the service has
// accepted it, in the account row (encrypted). The old password must match the stored one
// before anything is sent; passwords are taken without blanks around them, for the request, the
// comparison and the stored value alike.

#include "core/uBaseD.h"

class QLineEdit;
class QPushButton;

namespace sms
{

class TFrmSmsChgPass : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmSmsChgPass(QWidget* parent = nullptr);

    void SetupForm() override;
    // "确定".
    void BtSaveClick();

    QLineEdit* EditOld;
    QLineEdit* EditNew;
    QLineEdit* EditNew1;
    QPushButton* BtSave;
    QPushButton* BtCancel;

protected:
    void FormClose() override;
};

} // namespace sms
