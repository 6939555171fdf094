#pragma once
// The login dialog: a user chosen from the account set's users and his password. Its result is
// the code of the user who logged in, or empty.

#include "core/uBaseD.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace core {

class TFrmLogin : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmLogin(QWidget* parent = nullptr);

    void SetupForm() override;
    void CmbIdChange();
    void BtOkClick();
    void BtCancelClick();

    QString ResultCode;
    QComboBox* CmbId;
    QLineEdit* EditName;
    QLineEdit* EditPassword;
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

// Shows the login dialog; returns the logged-in user's code or empty.
QString RunLoginDialog();

} // namespace core
