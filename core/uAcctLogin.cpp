/*
 * Checks, inside the database of one account set, that a chosen user gives the right password and
 * is a superuser. The constructor opens a connection of the dialog's own, SetupForm fills the code
 * list, CmbIdChange shows the matching name and BtOkClick leaves the answer in Verified. Closing
 * the window closes the connection, so a second showing of the same object would find it closed.
 */
#include "core/uAcctLogin.h"

#include "core/Passwords.h"
#include "platform/db/Statement.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

TFrmAcctLogin::TFrmAcctLogin(const QString& databaseFile, QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmAcctLogin"));
    setWindowTitle(QStringLiteral("用户验证"));
    CmbId = new QComboBox(this);
    EditName = new QLineEdit(this);
    EditName->setReadOnly(true);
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
    ui::FieldNavigator::install(this, {CmbId, EditName, EditPassword});
    ui::onEvent(CmbId, &QComboBox::currentIndexChanged, this, &TFrmAcctLogin::CmbIdChange);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmAcctLogin::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, [this] { Close(); });
    m_connection.open(databaseFile);
}

void TFrmAcctLogin::SetupForm()
{
    TFrmBaseD::SetupForm();
    // Clearing and filling the list change the current index; without the block each change would
    // run CmbIdChange and query a name.
    const QSignalBlocker block(CmbId);
    CmbId->clear();
    db::Statement st(m_connection, QStringLiteral("select UseCode from SystemUser order by UseCode"));
    while (st.step()) CmbId->addItem(st.value(0).toString());
    // The first item added made itself current, so this takes the choice back and the user must
    // pick a code.
    CmbId->setCurrentIndex(-1);
    CmbId->setFocus();
}

void TFrmAcctLogin::CmbIdChange()
{
    EditName->setText(m_connection
                          .scalar(QStringLiteral("select UseName from SystemUser where UseCode=:c"),
                                  {{QStringLiteral(":c"), CmbId->currentText()}})
                          .toString());
}

void TFrmAcctLogin::BtOkClick()
{
    const QString code = CmbId->currentText().trimmed();
    // The tests stop at the first failure: an empty code is never looked up, and Duty is read only
    // after the password has matched.
    Verified = !code.isEmpty() && VerifyPassword(m_connection, code, EditPassword->text())
               && m_connection
                          .scalar(QStringLiteral("select Duty from SystemUser where UseCode=:c"),
                                  {{QStringLiteral(":c"), code}})
                          .toString()
                      == QStringLiteral("超级用户");
    // The result is Accepted even when the check failed, so the caller must read Verified.
    SetModalResult(QDialog::Accepted);
}

void TFrmAcctLogin::FormClose()
{
    m_connection.close();
}

} // namespace core
