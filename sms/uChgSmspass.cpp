/*
 * Changes a password in a fixed order: compare the two new entries, compare the old one with the
 * freshly loaded account, ask the service, then store. Each failed step shows a box and returns
 * with the dialog still open and nothing stored. The account object is shared with the rest of the
 * program, so it is updated along with the database.
 */
#include "sms/uChgSmspass.h"

#include "core/uDMData.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"
#include "sms/SmsAccountStore.h"
#include "sms/SmsProtocol.h"
#include "sms/SmsService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sms
{

TFrmSmsChgPass::TFrmSmsChgPass(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmSmsChgPass"));
    setWindowTitle(QStringLiteral("更改密码"));
    EditOld = new QLineEdit(this);
    EditNew = new QLineEdit(this);
    EditNew1 = new QLineEdit(this);
    for (QLineEdit* e : {EditOld, EditNew, EditNew1}) {
        e->setEchoMode(QLineEdit::Password);
        // Character 42 is the asterisk, used in place of the style's own mask character.
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    BtSave = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    // Keeps Enter in an entry box from pressing a button on its own.
    for (QPushButton* b : {BtSave, BtCancel})
        b->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("旧密码:"), this), 0, 0);
    grid->addWidget(EditOld, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("新密码:"), this), 1, 0);
    grid->addWidget(EditNew, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("确认密码:"), this), 2, 0);
    grid->addWidget(EditNew1, 2, 1, 1, 2);
    grid->addWidget(BtSave, 3, 1);
    grid->addWidget(BtCancel, 3, 2);
    ui::FieldNavigator::install(this, {EditOld, EditNew, EditNew1});
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmSmsChgPass::BtSaveClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmSmsChgPass::SetupForm()
{
    TFrmBaseD::SetupForm();
    EditOld->setFocus();
}

void TFrmSmsChgPass::BtSaveClick()
{
    const QString oldPassword = EditOld->text().trimmed();
    const QString newPassword = EditNew->text().trimmed();
    if (newPassword != EditNew1->text().trimmed()) {
        SmsMessage(QStringLiteral("两次输入密码不一致，请重新输入!"));
        EditNew->setFocus();
        return;
    }
    db::Connection& c = core::DMData()->ADOConnection1;
    // Loaded again at each attempt, so the comparison uses what the database holds now.
    LoadSmsAccount(c);
    const SmsAccountValues& account = SmsAccount();
    // An empty old password matches an account without a password (or without a row).
    if (oldPassword != account.Password.trimmed()) {
        SmsMessage(QStringLiteral("旧密码输入错误，请重新输入!"));
        EditOld->setFocus();
        return;
    }
    const QString reply =
        SmsChangePassword(account.CorpCode, account.UserName, oldPassword, newPassword);
    int code = 0;
    // An empty reply from a failed request ends here too, and the stored password stays as it was.
    if (!SmsReplyCode(reply, &code)) {
        SmsMessage(QStringLiteral("更改密码失败,短信服务没有应答!"));
        return;
    }
    SmsMessage(SmsResultText(code));
    // The result text is shown for every code, but only 1 goes on to store the password.
    if (code != 1) return;
    // The database comes first: if storing raises, the shared account keeps the old password and
    // the dialog stays open.
    StoreSmsPassword(c, newPassword);
    SmsAccount().Password = newPassword;
    SetModalResult(QDialog::Accepted);
}

void TFrmSmsChgPass::FormClose()
{
    // Leaves no typed password in the boxes for a later opening.
    for (QLineEdit* e : {EditOld, EditNew, EditNew1})
        e->clear();
}

} // namespace sms
