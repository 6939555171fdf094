#pragma once
// The lock screen ("系统挂起"): the program stays locked until the logged-in user's password
// is typed; the only other way out ends the program.

#include "core/uBaseD.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class TFrmKeyPassword : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmKeyPassword(QWidget* parent = nullptr);

    void SetupForm() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void BtReEnterClick();
    void BtExitClick();

    QLabel* LbUser;
    QLineEdit* EditPass;
    QPushButton* BtReEnter;
    QPushButton* BtExit;

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    bool m_unlocked = false;
};

void RunLockScreen();

} // namespace core
