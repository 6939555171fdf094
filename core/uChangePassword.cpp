/*
 * Replaces the current user's password once he has entered the old one and typed the new one
 * twice. BtOkClick compares the two new entries first, then tests the old password on the business
 * connection, and stores the new one last. A failed check shows a message, moves the focus to the
 * field to correct and leaves the dialog open with nothing written.
 */
#include "core/uChangePassword.h"

#include "core/Passwords.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

TFrmChangePassword::TFrmChangePassword(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmChangePassword"));
    EditOld = new QLineEdit(this);
    EditNew = new QLineEdit(this);
    EditNew1 = new QLineEdit(this);
    for (QLineEdit* e : {EditOld, EditNew, EditNew1}) e->setEchoMode(QLineEdit::Password);
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("旧密码:"), this), 0, 0);
    grid->addWidget(EditOld, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("新密码:"), this), 1, 0);
    grid->addWidget(EditNew, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("确认密码:"), this), 2, 0);
    grid->addWidget(EditNew1, 2, 1, 1, 2);
    grid->addWidget(BtOk, 3, 1);
    grid->addWidget(BtCancel, 3, 2);
    ui::FieldNavigator::install(this, {EditOld, EditNew, EditNew1});
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmChangePassword::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmChangePassword::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("更改口令"));
}

void TFrmChangePassword::BtOkClick()
{
    // This needs no database, so it comes first. The comparison is exact: case and trailing spaces
    // count.
    if (EditNew->text() != EditNew1->text()) {
        ShowMessage(QStringLiteral("两次输入密码不一致，请重新输入!"));
        EditNew->setFocus();
        return;
    }
    db::Connection& c = DMData()->ADOConnection1;
    // The user code comes from the session, so the dialog can change only that user's password.
    if (!VerifyPassword(c, Session().CurUserCode, EditOld->text())) {
        ShowMessage(QStringLiteral("旧密码输入错误，请重新输入!"));
        EditOld->setFocus();
        return;
    }
    SetPassword(c, Session().CurUserCode, EditNew->text());
    // Comes after the storing, so an exception from SetPassword leaves the dialog open.
    SetModalResult(QDialog::Accepted);
}

} // namespace core
