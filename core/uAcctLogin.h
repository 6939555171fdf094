#pragma once
// The superuser check before an account set is deleted: a user of that set, his password, and
// he must be a superuser ("超级用户") there.

#include "core/uBaseD.h"
#include "platform/db/Connection.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace core {

class TFrmAcctLogin : public TFrmBaseD {
    Q_OBJECT
public:
    // databaseFile: the business database of the set to be deleted.
    explicit TFrmAcctLogin(const QString& databaseFile, QWidget* parent = nullptr);

    void SetupForm() override;
    void CmbIdChange();
    void BtOkClick();

    bool Verified = false;
    QComboBox* CmbId;
    QLineEdit* EditName;
    QLineEdit* EditPassword;
    QPushButton* BtOk;
    QPushButton* BtCancel;

protected:
    void FormClose() override;

private:
    db::Connection m_connection;
};

} // namespace core
