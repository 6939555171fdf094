/*
 * Edits a single database row through bound entry boxes, with the password handled apart from
 * them. SetupForm must run first: it opens the query and puts it into edit or append state, which
 * saving relies on. Saving moves the entries into the record, adds a newly typed password in
 * protected form and posts. Closing by any other way drops the pending change in FormClose.
 */
#include "sms/uNtAcct.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "library/grids/QvColumn.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"
#include "sms/SmsAccountStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sms
{

// DataSource1 takes the address of ADOqAcct, so the query must stay declared before it in the
// class.
TFrmNtAcct::TFrmNtAcct(QWidget* parent)
    : TFrmBaseD(parent), ADOqAcct(&core::DMData()->ADOConnection1), DataSource1(&ADOqAcct)
{
    setObjectName(QStringLiteral("FrmNtAcct"));
    setWindowTitle(QStringLiteral("帐户登记"));
    // Makes an entry box bound to the named column; a maxLength of 0 sets no limit.
    auto field = [this](const char* name, int maxLength = 0) {
        auto* edit = new ui::DBEdit(this);
        edit->setDataField(&DataSource1, QString::fromLatin1(name));
        if (maxLength > 0) edit->setMaxLength(maxLength);
        return edit;
    };
    EditCorpName = field("CorpName", 50);
    EditAddr = field("Addr");
    EditLinker = field("Linker");
    EditPostCode = field("PostCode");
    EditTel = field("Tel");
    EditFax = field("Fax");
    EditEmail = field("Email");
    EditHandTel = field("HandTel");
    EditCorpCode = field("CorpCode");
    EditUserName = field("UserName", 50);
    // A plain box, not bound to DataSource1, so BtSaveClick has to copy its text into the record
    // by hand.
    EditPassword = new QLineEdit(this);
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    EditPassword->setMaxLength(50);
    EditExtendNo = field("ExtendNo", 50);

    auto* basic = new QGroupBox(QStringLiteral("基本信息"), this);
    auto* b = new QGridLayout(basic);
    const std::pair<const char*, QWidget*> basicRows[] = {
        {"单位名称:", EditCorpName}, {"地址:", EditAddr},     {"联系人:", EditLinker},
        {"电话:", EditTel},          {"邮编:", EditPostCode}, {"传真:", EditFax},
        {"Email:", EditEmail},       {"手机:", EditHandTel}};
    // The 8 must match the number of entries in basicRows.
    for (int i = 0; i < 8; ++i) {
        // Name and address take a row of their own; the others stand two to a row.
        const int row = i < 2 ? i : 2 + (i - 2) / 2;
        // Labels stand in columns 0 and 2, each with its box to the right. For i = 5 the row is 2
        // + 3 / 2 = 3 and the column 3 % 2 * 2 = 2, so that box lands in column 3.
        const int col = i < 2 ? 0 : (i - 2) % 2 * 2;
        b->addWidget(new QLabel(QString::fromUtf8(basicRows[i].first), basic), row, col);
        // The first two boxes span three columns to reach the right edge of the paired ones below.
        b->addWidget(basicRows[i].second, row, col + 1, 1, i < 2 ? 3 : 1);
    }
    auto* account = new QGroupBox(QStringLiteral("帐户信息"), this);
    auto* a = new QGridLayout(account);
    const std::pair<const char*, QWidget*> accountRows[] = {{"企业代号", EditCorpCode},
                                                            {"用户名:", EditUserName},
                                                            {"密码:", EditPassword},
                                                            {"扩展号:", EditExtendNo}};
    // Two pairs to a row: i = 3 gives row 1, label column 2 and box column 3.
    for (int i = 0; i < 4; ++i) {
        a->addWidget(new QLabel(QString::fromUtf8(accountRows[i].first), account), i / 2,
                     i % 2 * 2);
        a->addWidget(accountRows[i].second, i / 2, i % 2 * 2 + 1);
    }

    BtSave = new QPushButton(QStringLiteral("保存退出(&S)"), this);
    BtSave->setToolTip(QStringLiteral("保存操作并退出"));
    BtCancel = new QPushButton(QStringLiteral("取消退出(&E)"), this);
    BtCancel->setToolTip(QStringLiteral("取消操作并退出"));
    for (QPushButton* p : {BtSave, BtCancel})
        p->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtSave);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(account);
    layout->addLayout(buttons);
    resize(560, 330);

    // Lists the boxes as they appear on screen, with the telephone before the post code, which is
    // not the order they were created in.
    ui::FieldNavigator::install(this, {EditCorpName, EditAddr, EditLinker, EditTel, EditPostCode,
                                       EditFax, EditEmail, EditHandTel, EditCorpCode, EditUserName,
                                       EditPassword, EditExtendNo});
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmNtAcct::BtSaveClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmNtAcct::BtCancelClick);
}

void TFrmNtAcct::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    db::Connection& c = core::DMData()->ADOConnection1;
    // Reading the account protects a password an older database still holds in clear.
    LoadSmsAccount(c);
    // The row is read after LoadSmsAccount, so it holds the password as that call left it. Closing
    // first lets the form be set up again with a fresh query.
    ADOqAcct.close();
    ADOqAcct.setSql(QStringLiteral("SELECT * FROM NtAcct ORDER BY Id LIMIT 1"));
    ADOqAcct.open();
    // An appended row exists only in the dataset until BtSaveClick posts it, so cancelling leaves
    // the table without one.
    if (ADOqAcct.isEmpty())
        ADOqAcct.append();
    else
        ADOqAcct.edit();
    EditPassword->clear();
    framework::HandImeName(this, core::Session().CurImeName);
    // The exception for this box follows the call that covers the whole window.
    qv::ApplyImeMode(EditCorpCode, qv::TImeMode::imDisable);
    EditCorpName->setFocus();
}

void TFrmNtAcct::BtSaveClick()
{
    // Brings entries still in the bound boxes into the record before it is posted.
    ADOqAcct.updateRecord();
    // Blanks alone count as nothing typed and keep the stored password.
    const QString typed = EditPassword->text().trimmed();
    if (!typed.isEmpty())
        ADOqAcct.fieldByName(QStringLiteral("Password")).setValue(ProtectSmsPassword(typed));
    // If posting raises, the lines below are not reached, so the dialog stays open with its
    // entries.
    ADOqAcct.post();
    EditPassword->clear();
    SetModalResult(QDialog::Accepted);
}

void TFrmNtAcct::BtCancelClick()
{
    Close();
}

void TFrmNtAcct::FormClose()
{
    EditPassword->clear();
    // After a save the record is no longer being edited and there is nothing to cancel; on the
    // other ways out this drops the change.
    if (ADOqAcct.isActive() && ADOqAcct.isEditing()) ADOqAcct.cancel();
    ADOqAcct.close();
}

} // namespace sms
