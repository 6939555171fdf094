/*
 * A password box whose one piece of state, m_unlocked, decides whether it may close. Both buttons
 * set that flag before they set a modal result, and FormCloseQuery refuses a close while it is
 * false. The password is checked through the business connection against the user code held in the
 * session, so both must be in place before RunLockScreen is called.
 */
#include "core/uKeyPassword.h"

#include "core/Passwords.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

TFrmKeyPassword::TFrmKeyPassword(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmKeyPassword"));
    setWindowTitle(QStringLiteral("请输入密码"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar gets no close
    // box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LbUser = new QLabel(this);
    EditPass = new QLineEdit(this);
    EditPass->setEchoMode(QLineEdit::Password);
    BtReEnter = new QPushButton(QStringLiteral("重新进入"), this);
    BtExit = new QPushButton(QStringLiteral("退出系统"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("本系统正在使用中，且已被锁定。"), this), 0, 0, 1, 3);
    grid->addWidget(LbUser, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("密码:"), this), 2, 0);
    grid->addWidget(EditPass, 2, 1, 1, 2);
    grid->addWidget(BtReEnter, 3, 1);
    grid->addWidget(BtExit, 3, 2);
    ui::onEvent(BtReEnter, &QPushButton::clicked, this, &TFrmKeyPassword::BtReEnterClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmKeyPassword::BtExitClick);
    ui::onEvent(EditPass, &QLineEdit::returnPressed, this, &TFrmKeyPassword::BtReEnterClick);
}

void TFrmKeyPassword::SetupForm()
{
    TFrmBaseD::SetupForm();
    LbUser->setText(QStringLiteral("本系统只能由") + Session().CurUserName + QStringLiteral("或管理员解除锁定。"));
    EditPass->setFocus();
}

bool TFrmKeyPassword::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    return key == Qt::Key_Escape; // Esc does nothing here
}

void TFrmKeyPassword::BtReEnterClick()
{
    if (VerifyPassword(DMData()->ADOConnection1, Session().CurUserCode, EditPass->text())) {
        m_unlocked = true;
        SetModalResult(QDialog::Accepted);
        return;
    }
    // A wrong password leaves m_unlocked false, so the box stays and the field is emptied for the
    // next try.
    ShowInfo(QStringLiteral("密码不对，请重新输入！"));
    EditPass->clear();
    EditPass->setFocus();
}

void TFrmKeyPassword::BtExitClick()
{
    m_unlocked = true;
    // The quit is only queued here, so the modal result below is still set and the box can close
    // first.
    TerminateApplication();
    SetModalResult(QDialog::Rejected);
}

void TFrmKeyPassword::FormCloseQuery(bool& canClose)
{
    canClose = m_unlocked;
}

void RunLockScreen()
{
    TFrmKeyPassword lock(QApplication::activeWindow());
    ui::DialogService::exec(&lock);
}

} // namespace core
