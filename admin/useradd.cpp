/*
 * Shows the dialog that adds or edits one user and saves the entry itself. The caller sets
 * UserEditMode and, for an edit, the Edited fields before the dialog is shown, because the first
 * show runs FormActivate, which copies them into the inputs. BtOkClick asks for confirmation, runs
 * its checks and then adds or updates the user; a failed check returns early and leaves the dialog
 * open. After a save the code stands in ResultCode and the dialog is accepted.
 */
#include "admin/useradd.h"

#include "admin/UserAccounts.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace admin {

TFrmUseradd::TFrmUseradd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUseradd"));
    setFont(ui::songTi());
    EditCode = new QLineEdit(this);
    EditCode->setMaxLength(20);
    EditCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    Editname = new QLineEdit(this);
    Editname->setMaxLength(20);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({OperatorDuty, QStringLiteral("管理员"), SuperUserDuty});
    // No duty is chosen at first, so the text stays empty and BtOkClick refuses the entry until
    // the user picks one.
    ComboBox1->setCurrentIndex(-1);
    Editpassword = new QLineEdit(this);
    EditPassword1 = new QLineEdit(this);
    for (QLineEdit* e : {Editpassword, EditPassword1}) {
        e->setEchoMode(QLineEdit::Password);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 14);
    grid->setVerticalSpacing(8);
    const std::pair<const char*, QWidget*> rows[] = {
        {"用户代码：", EditCode}, {"用户名称：", Editname}, {"职 务：", ComboBox1},
        {"密 码：", Editpassword}, {"密码确认：", EditPassword1}};
    int r = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0, Qt::AlignRight);
        // r advances only here, so a caption and its field share a row; after five rows the
        // buttons land in row 5.
        grid->addWidget(field, r++, 1, 1, 2);
    }
    grid->addWidget(BtOk, r, 1);
    grid->addWidget(BtCancel, r, 2);
    grid->setColumnMinimumWidth(1, 90);
    resize(300, 220);

    ui::FieldNavigator::install(this, {EditCode, Editname, ComboBox1, Editpassword, EditPassword1});
    EditPassword1->installEventFilter(this);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmUseradd::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmUseradd::BtCancelClick);
}

// A show event can come more than once, for instance after a hide. The flag lets FormActivate run
// on the first one only, so later ones do not overwrite what was typed.
void TFrmUseradd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        ui::runHandler([this] { FormActivate(); });
    }
}

bool TFrmUseradd::eventFilter(QObject* watched, QEvent* event)
{
    // Only leaving the field counts, not another window taking the focus (the box itself).
    if (watched == EditPassword1 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::runHandler([this] { EditPassword1Exit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmUseradd::FormActivate()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colors::EditDialog);
    setPalette(p);
    if (UserEditMode == 0) {
        EditCode->setFocus();
        return;
    }
    EditCode->setText(EditedCode);
    Editname->setText(EditedName);
    // findText gives -1 for a duty missing from the list; the box is then blank and a duty must be
    // chosen before saving.
    ComboBox1->setCurrentIndex(ComboBox1->findText(EditedDuty));
    // The stored password is never shown: empty fields keep it.
    Editpassword->clear();
    EditPassword1->clear();
    // A user with SuperUserDuty cannot be given another duty here, and the built-in user's code
    // cannot be changed, in whatever case it is written.
    ComboBox1->setEnabled(EditedDuty != SuperUserDuty);
    EditCode->setEnabled(EditedCode.compare(BuiltInSuperUser, Qt::CaseInsensitive) != 0);
    Editname->setFocus();
}

// Only warns and leaves the focus alone; the check that stops a save is repeated in BtOkClick.
void TFrmUseradd::EditPassword1Exit()
{
    if (EditPassword1->text() != Editpassword->text()) core::ShowInfo(QStringLiteral("用户密码不一致，请重新输入"));
}

void TFrmUseradd::BtOkClick()
{
    if (ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("是否确定完成!"), QMessageBox::Question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Code and name lose surrounding spaces before the checks, so blanks alone count as empty; the
    // password is taken exactly as typed.
    UserEntry entry{EditCode->text().trimmed(), Editname->text().trimmed(), ComboBox1->currentText(),
                    Editpassword->text()};
    if (entry.code.isEmpty() || entry.name.isEmpty() || entry.duty.isEmpty()) {
        core::ShowInfo(QStringLiteral("用户数据不完整，请重新输入"));
        Editpassword->setFocus();
        return;
    }
    if (Editpassword->text() != EditPassword1->text()) {
        core::ShowInfo(QStringLiteral("密码不一致，请重新输入"));
        Editpassword->setFocus();
        return;
    }
    db::Connection& c = core::DMData()->ADOConnection1;
    const bool adding = UserEditMode == 0;
    // Changing "abc" to "ABC" is no new code; the case-insensitive comparison skips the lookup,
    // which could otherwise find the edited user and report a duplicate.
    const bool newCode = adding || entry.code.compare(EditedCode, Qt::CaseInsensitive) != 0;
    if (newCode && UserExists(c, entry.code)) {
        core::ShowInfo(QStringLiteral("用户编码重复，请重新输入"));
        EditCode->setFocus();
        return;
    }
    // An empty result means the change is allowed. For an edit the old duty is read from the
    // database rather than from EditedDuty; for a new user the old code and duty are empty.
    const QString refusal = CheckUserChange(core::Session().CurUserDuty, adding ? QString() : EditedCode,
                                            adding ? QString() : UserDuty(c, EditedCode), entry);
    if (!refusal.isEmpty()) {
        core::ShowInfo(refusal);
        return;
    }
    if (adding) {
        AddUser(c, entry);
    } else {
        UpdateUser(c, EditedCode, entry);
        // The session follows its own user's new code and duty, or its rights would be looked
        // up under a code that no longer exists.
        core::TSession& s = core::Session();
        if (s.CurUserCode.compare(EditedCode, Qt::CaseInsensitive) == 0) {
            s.CurUserCode = entry.code;
            s.CurUserName = entry.name;
            s.CurUserDuty = entry.duty;
        }
    }
    ResultCode = entry.code;
    accept();
}

void TFrmUseradd::BtCancelClick()
{
    ResultCode.clear();
    reject();
}

} // namespace admin
