/*
 * Collects the code, name, company details and opening date of a new account set and has
 * createAccountSet create it. The constructor lays out the fields and their keyboard order,
 * SetupForm fills in today's date, and the OK handler does the work. If the server box is offered
 * and ticked, a template database is obtained first and its result travels with the set. Success
 * alone gives the accepted result; a duplicate code or a failure leaves the entries in place for
 * another try.
 */
#include "core/uNewAccount.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/db/Server.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

TFrmNewAccount::TFrmNewAccount(db::Connection& index, QWidget* parent) : TFrmBaseD(parent), m_index(index)
{
    setObjectName(QStringLiteral("FrmNewAccount"));
    setWindowTitle(QStringLiteral("新建帐套"));
    // The limit counts characters, not bytes, so a Chinese character takes one place of the 30
    // allowed in the code.
    auto edit = [this](int maxLength) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        return e;
    };
    EditCode = edit(30);
    EditAccount = edit(60);
    EditCorp = edit(100);
    // This is real text and not a placeholder: left unchanged, it is passed on as the company
    // name.
    EditCorp->setText(QStringLiteral("XX商贸有限公司"));
    EditTel = edit(50);
    EditAddr = edit(100);
    DTPDate = new ui::DateEdit(this);
    // Created after the date field, so the tab order has to be set by hand further down to bring
    // it up under the set's name.
    ChkServer = new QCheckBox(QStringLiteral("建在数据库服务器上"), this);
    // Without a configured server host the box stays hidden, and BtOkClick then ignores it.
    ChkServer->setVisible(!db::server().host.isEmpty());
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);

    auto* set = new QGroupBox(QStringLiteral("新建帐套"), this);
    auto* g1 = new QGridLayout(set);
    g1->addWidget(new QLabel(QStringLiteral("帐套编码:"), set), 0, 0);
    g1->addWidget(EditCode, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("帐套名称:"), set), 1, 0);
    g1->addWidget(EditAccount, 1, 1);
    g1->addWidget(ChkServer, 2, 1);
    auto* params = new QGroupBox(QStringLiteral("帐套参数"), this);
    auto* g2 = new QGridLayout(params);
    g2->addWidget(new QLabel(QStringLiteral("公司名称:"), params), 0, 0);
    g2->addWidget(EditCorp, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("公司电话:"), params), 1, 0);
    g2->addWidget(EditTel, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("公司地址:"), params), 2, 0);
    g2->addWidget(EditAddr, 2, 1);
    g2->addWidget(new QLabel(QStringLiteral("建帐日期:"), params), 3, 0);
    g2->addWidget(DTPDate, 3, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(set, 0, 0, 1, 2);
    layout->addWidget(params, 1, 0, 1, 2);
    layout->addWidget(BtOk, 2, 0);
    layout->addWidget(BtCancel, 2, 1);
    setMinimumWidth(380);

    // The server box is a field under the set's name: Tab and Enter reach it there, and Enter
    // down the fields still ends on "确定".
    setTabOrder(EditAccount, ChkServer);
    setTabOrder(ChkServer, EditCorp);
    setTabOrder(DTPDate, BtOk);
    // This list repeats the tab order set above; a field that is added or moved has to change in
    // both places.
    ui::FieldNavigator::install(this, {EditCode, EditAccount, ChkServer, EditCorp, EditTel, EditAddr, DTPDate});
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmNewAccount::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, [this] { Close(); });
}

// Runs the base set-up first, then offers today as the opening date and puts the cursor in the
// code field.
void TFrmNewAccount::SetupForm()
{
    TFrmBaseD::SetupForm();
    DTPDate->setDate(QDate::currentDate());
    EditCode->setFocus();
}

void TFrmNewAccount::BtOkClick()
{
    // The date is read just below, so it must be settled first; a refusal returns before anything
    // is created.
    if (!DTPDate->settle()) return;
    // The values are matched by position, so their order must follow the members of NewAccountSet.
    // The server template is not given here and is filled in below only when asked for.
    NewAccountSet set{EditCode->text(), EditAccount->text(), EditCorp->text(),
                      EditTel->text(),  EditAddr->text(),    DTPDate->date()};
    // isHidden tells whether the box itself was hidden, whereas isVisible would also depend on its
    // parents being shown.
    if (!ChkServer->isHidden() && ChkServer->isChecked()) {
        try {
            // Fetched before the set is created, so a failure here ends the attempt without a call
            // to createAccountSet.
            set.serverTemplate = serverTemplateDatabase(Session().ProgramPath + ServerTemplateScript);
        } catch (const std::exception&) {
            ShowInfo(QStringLiteral("创建不成功!"));
            return;
        }
    }
    switch (createAccountSet(m_index, Session().ProgramPath, Session().ServerPath, set)) {
    case CreateResult::DuplicateCode:
        ShowMessage(QStringLiteral("冲突,请重新输入帐套编码!"));
        // The code is what has to change, so the cursor returns there while the other entries
        // stay.
        EditCode->setFocus();
        return;
    case CreateResult::Failed:
        ShowInfo(QStringLiteral("创建不成功!"));
        return;
    case CreateResult::Created:
        ShowInfo(QStringLiteral("创建成功!"));
        SetModalResult(QDialog::Accepted);
        return;
    }
}

} // namespace core
