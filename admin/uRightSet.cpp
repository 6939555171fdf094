/*
 * Shows the users in a read-only grid and starts the work on the selected one. The grid, OpenList
 * and Current share the query ADOQueryUser: OpenList reopens it, and Current reads the selected
 * row from it. Adding and editing happen in TFrmUseradd, which hands back the stored code in
 * ResultCode, and rights are edited in TFrmRightSetEdit. Deleting is done here, after
 * CheckUserDelete has agreed. The list is reopened after changes so that it shows the database's
 * state.
 */
#include "admin/uRightSet.h"

#include "admin/UserAccounts.h"
#include "admin/uRightSetEdit.h"
#include "admin/useradd.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/TitledColumns.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

using core::DMData;

TFrmRightSet::TFrmRightSet(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmRightSet"));
    auto* bar = new QWidget(this);
    // Without this Qt would not paint the bar's own background, and the palette colour set below
    // would not show.
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, ui::colors::ButtonBar);
    bar->setPalette(bp);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    // Adds its buttons to the bar from left to right, so the order of the calls is the order on
    // screen. The "&" in a caption makes the next letter an Alt shortcut.
    auto button = [&](const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), bar);
        b->setFlat(true);
        b->setMinimumWidth(72);
        barLayout->addWidget(b);
        return b;
    };
    BtAdd = button("新增(&A)");
    BtEdit = button(" 修改(&M)");
    BtDelete = button("删除(&D)");
    BtRight = button("授权(&R)");
    BtExit = button("退出(&E)");
    barLayout->addStretch(1);

    DBGrid1 = new qv::TQvDBGrid(this);
    DBGrid1->SetReadOnly(true);
    // Adds row selection to the options already set, since every button acts on a whole user, not
    // on a cell.
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    qv::AddTitledColumns(DBGrid1, {{"UseCode", "用户编码", 120}, {"UseName", "用户名称", 160}, {"Duty", "职务", 120}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(DBGrid1, 1);
    resize(470, 320);

    DataSource1.setDataSet(&DMData()->ADOQueryUser);
    DBGrid1->SetDataSource(&DataSource1);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmRightSet::BtAddClick);
    ui::onEvent(BtEdit, &QPushButton::clicked, this, &TFrmRightSet::BtEditClick);
    ui::onEvent(BtDelete, &QPushButton::clicked, this, &TFrmRightSet::BtDeleteClick);
    ui::onEvent(BtRight, &QPushButton::clicked, this, &TFrmRightSet::BtRightClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmRightSet::BtExitClick);
}

void TFrmRightSet::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("权限设置"));
    OpenList();
}

void TFrmRightSet::OpenList(const QString& code)
{
    // The list never holds the stored passwords.
    db::Query& q = DMData()->ADOQueryUser;
    // Closed before the SQL is replaced, and reopened so that the rows are read anew.
    q.close();
    q.setSql(QStringLiteral("select UseCode, UseName, Duty from SystemUser order by UseCode"));
    q.open();
    // The search ignores case, so a user is found again if only the case of his code differs. A
    // code that is gone falls back to the first row.
    if (code.isEmpty() || !q.locate(QStringLiteral("UseCode"), code, db::LocateOption::CaseInsensitive)) q.first();
}

// An empty string stands for "no user selected", whether the query is closed or has no rows. The
// click handlers test UseCode for this before they go on.
QString TFrmRightSet::Current(const char* field) const
{
    const db::Query& q = DMData()->ADOQueryUser;
    if (!q.isActive() || q.isEmpty()) return QString();
    return q.fieldByName(QString::fromLatin1(field)).asString();
}

void TFrmRightSet::BtAddClick()
{
    TFrmUseradd dialog(this);
    dialog.UserEditMode = 0;
    dialog.setWindowTitle(QStringLiteral("用户新增"));
    ui::DialogService::exec(&dialog);
    // An empty ResultCode means that no user was added, and the list and its selection stay as
    // they are.
    if (!dialog.ResultCode.isEmpty()) OpenList(dialog.ResultCode);
}

void TFrmRightSet::BtEditClick()
{
    if (Current("UseCode").isEmpty()) return;
    const QString duty = Current("Duty");
    // The duty rule of CheckUserChange applied early, so that the dialog does not open for an edit
    // that would be refused.
    if (duty == SuperUserDuty && core::Session().CurUserDuty != SuperUserDuty) {
        core::ShowInfo(QStringLiteral("只有超级用户才能新增、修改或删除超级用户！"));
        return;
    }
    TFrmUseradd dialog(this);
    dialog.UserEditMode = 1;
    // The dialog gets copies of the row's values, so it does not depend on the list staying on
    // this row.
    dialog.EditedCode = Current("UseCode");
    dialog.EditedName = Current("UseName");
    dialog.EditedDuty = duty;
    dialog.setWindowTitle(QStringLiteral("用户修改"));
    ui::DialogService::exec(&dialog);
    // Reopens even after a cancel. A renamed user is looked up by his new code, otherwise the old
    // one keeps the selection.
    OpenList(dialog.ResultCode.isEmpty() ? dialog.EditedCode : dialog.ResultCode);
}

void TFrmRightSet::BtDeleteClick()
{
    const QString code = Current("UseCode");
    if (code.isEmpty()) return;
    // No is the default button, so a quick Enter does not delete.
    if (ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("是否确定删除!"), QMessageBox::Question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const core::TSession& s = core::Session();
    // Must run while the list is open, because Current("Duty") returns an empty string once it is
    // closed, and the superuser rule would then not apply.
    const QString refusal = CheckUserDelete(s.CurUserCode, s.CurUserDuty, code, Current("Duty"));
    if (!refusal.isEmpty()) {
        core::ShowInfo(refusal);
        return;
    }
    // From here on only the copied code is used. The list is closed during the deletion, so both
    // outcomes below have to reopen it.
    DMData()->ADOQueryUser.close();
    try {
        DeleteUser(DMData()->ADOConnection1, code);
    } catch (...) {
        // Brings the list back on the same user before the error travels on; otherwise the grid
        // would stay without data.
        OpenList(code);
        throw;
    }
    OpenList();
}

void TFrmRightSet::BtRightClick()
{
    const QString code = Current("UseCode");
    if (code.isEmpty()) return;
    // Superusers are turned away here, so the rights editor opens only for other duties.
    if (Current("Duty") == SuperUserDuty) {
        core::ShowInfo(QStringLiteral("超级用户已经具有了所有的权限!"));
        return;
    }
    TFrmRightSetEdit dialog(this);
    dialog.UserCode = code;
    dialog.UserName = Current("UseName");
    dialog.UserDuty = Current("Duty");
    ui::DialogService::exec(&dialog);
}

void TFrmRightSet::BtExitClick()
{
    // FormClose then closes the user query.
    Close();
}

void TFrmRightSet::FormClose()
{
    // The rights test runs on the same query: it must not find the list open.
    DMData()->ADOQueryUser.close();
}

} // namespace admin
