/*
 * Lets the user pick a code, looks up the name for it, and checks the password against the open
 * account set. The user list comes from whichever set the business connection has open, so that
 * set must be opened before RunLoginDialog is called. A good password writes code, name and duty
 * to the session and ends the dialog as accepted; a cancel leaves the session alone.
 * RunLoginDialog turns both outcomes into one string, empty when nobody logged in.
 */
#include "core/uLogin.h"

#include "core/Passwords.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

TFrmLogin::TFrmLogin(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmLogin"));
    CmbId = new QComboBox(this);
    EditName = new QLineEdit(this);
    EditName->setReadOnly(true);
    // Click focus only: the Tab key passes over the name, which is filled in from the chosen code.
    EditName->setFocusPolicy(Qt::ClickFocus);
    EditPassword = new QLineEdit(this);
    EditPassword->setEchoMode(QLineEdit::Password);
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("用户编码："), this), 0, 0);
    grid->addWidget(CmbId, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("用户名称："), this), 1, 0);
    grid->addWidget(EditName, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("用户密码:"), this), 2, 0);
    grid->addWidget(EditPassword, 2, 1, 1, 2);
    grid->addWidget(BtOk, 3, 1);
    grid->addWidget(BtCancel, 3, 2);
    setMinimumWidth(320);

    ui::FieldNavigator::install(this, {CmbId});
    ui::onEvent(CmbId, &QComboBox::currentIndexChanged, this, &TFrmLogin::CmbIdChange);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmLogin::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmLogin::BtCancelClick);
    // Enter in the password field only moves the focus to the OK button; the login itself needs a
    // further press.
    ui::onEvent(EditPassword, &QLineEdit::returnPressed, this, [this] { BtOk->setFocus(); });
}

void TFrmLogin::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("用户登陆"));
    db::Query& q = DMData()->ADOqTemp;
    q.close();
    q.setSql(QStringLiteral("select UseCode from SystemUser order by UseCode"));
    q.open();
    // Adding items and going back to -1 can fire currentIndexChanged, and CmbIdChange would query
    // the name each time. The blocker holds until the end of the method, which is why EditName is
    // cleared by hand.
    const QSignalBlocker block(CmbId);
    CmbId->clear();
    for (q.first(); !q.eof(); q.next()) CmbId->addItem(q.field(0)->asString());
    q.close();
    CmbId->setCurrentIndex(-1);
    EditName->clear();
    CmbId->setFocus();
}

void TFrmLogin::CmbIdChange()
{
    EditName->setText(DMData()
                          ->ADOConnection1
                          .scalar(QStringLiteral("select UseName from SystemUser where UseCode=:c"),
                                  {{QStringLiteral(":c"), CmbId->currentText()}})
                          .toString());
}

void TFrmLogin::BtOkClick()
{
    if (CmbId->currentIndex() < 0) return;
    // The trimmed code is the one checked, stored in the session and returned.
    const QString code = CmbId->currentText().trimmed();
    db::Connection& c = DMData()->ADOConnection1;
    // Nothing has been written yet, so a failed check leaves the session as it was and the dialog
    // open for another try.
    if (!VerifyPassword(c, code, EditPassword->text())) {
        ShowMessage(QStringLiteral("输入错误，请重新输入!"));
        EditPassword->setFocus();
        return;
    }
    TSession& s = Session();
    s.CurUserCode = code;
    s.CurUserName = c.scalar(QStringLiteral("select UseName from SystemUser where UseCode=:c"),
                             {{QStringLiteral(":c"), code}}).toString();
    s.CurUserDuty = c.scalar(QStringLiteral("select Duty from SystemUser where UseCode=:c"),
                             {{QStringLiteral(":c"), code}}).toString();
    ResultCode = code;
    SetModalResult(QDialog::Accepted);
}

void TFrmLogin::BtCancelClick()
{
    ResultCode.clear();
    SetModalResult(QDialog::Rejected);
}

QString RunLoginDialog()
{
    TFrmLogin dialog;
    ui::DialogService::exec(&dialog);
    return dialog.result() == QDialog::Accepted ? dialog.ResultCode : QString();
}

} // namespace core
