/*
 * Runs the modal dialog in which the user picks the account set to work with. RunAccountSetDialog
 * shows it; SetupForm reads the configuration, opens the index database and fills the grid through
 * OpenList. OK, a double click and Enter end in Choose, which writes the set into the session and
 * accepts the dialog. New, delete and move stay inside the dialog and read the list again
 * afterwards. They work on the grid's current row through the shared ADOQuery1, so that query has
 * to be open whenever a button is pressed.
 */
#include "core/uSetAccount.h"

#include "core/AccountSets.h"
#include "core/SetMoves.h"
#include "core/StartUp.h"
#include "core/uAcctLogin.h"
#include "core/uFunction.h"
#include "core/uNewAccount.h"
#include "core/uStartup.h"
#include "library/grids/QvDBGrid.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>

namespace core {

TFrmSetAccount::TFrmSetAccount(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmSetAccount"));
    setWindowTitle(QStringLiteral("帐套选择"));
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtNew = new QPushButton(QStringLiteral("新建"), this);
    BtDelete = new QPushButton(QStringLiteral("删除"), this);
    BtMove = new QPushButton(QStringLiteral("迁移"), this);
    BtMove->setVisible(false);
    DBGrid1 = new qv::TQvDBGrid(this);
    // Whole rows are selected and editing is off, because the grid serves only to point at a set.
    DBGrid1->SetOptions((DBGrid1->Options() | qv::dgRowSelect) & ~qv::TQvDBGridOptions(qv::dgEditing));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);
    // OpenList addresses these columns by position, 0 for the name and 1 for the code, and repeats
    // both widths, so a change here has to be made there too.
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"AcctName", "帐套名称", 194}, {"AcctCode", "帐套编号", 140}};
    for (const auto& c : columns) {
        qv::TQvColumn* col = DBGrid1->Columns()->Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title()->SetCaption(QString::fromUtf8(c.title));
        col->SetWidth(c.width);
    }
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtOkClick(); }); };
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // The key is passed by reference and is cleared before GridEnter runs, since that call may
        // already end the dialog.
        key = 0;
        ui::runHandler([this] { GridEnter(); });
    };
    resize(420, 320);
    auto* layout = new QGridLayout(this);
    layout->addWidget(DBGrid1, 0, 0, 1, 5);
    layout->addWidget(BtOk, 1, 0);
    layout->addWidget(BtCancel, 1, 1);
    layout->addWidget(BtNew, 1, 2);
    layout->addWidget(BtDelete, 1, 3);
    layout->addWidget(BtMove, 1, 4);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmSetAccount::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmSetAccount::BtCancelClick);
    ui::onEvent(BtNew, &QPushButton::clicked, this, &TFrmSetAccount::BtNewClick);
    ui::onEvent(BtDelete, &QPushButton::clicked, this, &TFrmSetAccount::BtDeleteClick);
    ui::onEvent(BtMove, &QPushButton::clicked, this, &TFrmSetAccount::BtMoveClick);
}

TFrmSetAccount::~TFrmSetAccount() = default;

// Each failure here ends the program and rejects the dialog, so Chosen stays false and the caller
// gets no set. The steps build on each other: the ini file gives the root, and the root gives the
// index database.
void TFrmSetAccount::SetupForm()
{
    TFrmBaseD::SetupForm();
    TSession& s = Session();
    const QString ini = s.ProgramPath + QStringLiteral("ConSQL.ini");
    if (!QFileInfo::exists(ini)) {
        ShowInfo(QStringLiteral("系统无法找到配置文件！"));
        TerminateApplication();
        SetModalResult(QDialog::Rejected);
        return;
    }
    // Has to be set before the index is opened below; Choose and BtMoveClick build the data folder
    // from it as well.
    s.ServerPath = NormalizedRoot(sys::IniFile(ini).readString(QStringLiteral("Server"), QStringLiteral("Path")));
    const bool server = useInstallationServer(ini);
    const bool network = IsNetworkRoot(s.ServerPath);
    // With a network root a set can only be chosen; making, deleting and moving sets are switched
    // off.
    BtNew->setEnabled(!network);
    BtDelete->setEnabled(!network);
    BtMove->setVisible(server);
    BtMove->setEnabled(!network);
    try {
        Connection.open(s.ServerPath + IndexFileName);
    } catch (const std::exception&) {
        ShowInfo(QStringLiteral("连接失败,请重新设置数据连接"));
        TerminateApplication();
        SetModalResult(QDialog::Rejected);
        return;
    }
    OpenList();
    // The splash stays up until the list is ready. The pointer is null when no splash window
    // exists.
    if (TFrmStartup* splash = FrmStartup()) splash->hide();
    DBGrid1->setFocus();
}

// Closes the query before running it again, so it serves both for the first fill and for a refresh
// after a change.
void TFrmSetAccount::OpenList()
{
    ADOQuery1.close();
    ADOQuery1.setSql(QStringLiteral("select * from AcctSet"));
    ADOQuery1.open();
    DBGrid1->Columns()->GetColumn(0)->SetWidth(194);
    DBGrid1->Columns()->GetColumn(1)->SetWidth(140);
}

void TFrmSetAccount::Choose()
{
    // The fields have to be read while the query is open, so the closing comes after the session
    // is filled. The index connection is released here and not held while the program works with
    // the set.
    TSession& s = Session();
    s.CurAcctName = ADOQuery1.fieldByName(QStringLiteral("AcctName")).asString();
    s.CurAcctCode = ADOQuery1.fieldByName(QStringLiteral("AcctCode")).asString();
    s.DataPath = setDataFolder(s.ServerPath, s.CurAcctCode);
    Chosen = true;
    ADOQuery1.close();
    Connection.close();
    SetModalResult(QDialog::Accepted);
}

void TFrmSetAccount::BtOkClick()
{
    if (ADOQuery1.isEmpty()) {
        ShowMessage(QStringLiteral("请选择一个帐套!"));
        BtCancel->setFocus();
        return;
    }
    // A set is taken only when its VerNo equals the data version of this program; otherwise the
    // dialog stays open for another choice.
    if (ADOQuery1.fieldByName(QStringLiteral("VerNo")).asString() != DataVersionTag) {
        ShowMessage(QStringLiteral("非本软件版本帐套,请重新选择一个帐套!"));
        return;
    }
    Choose();
}

void TFrmSetAccount::GridEnter()
{
    if (ADOQuery1.isEmpty()) {
        ShowMessage(QStringLiteral("请选择一个帐套!"));
        BtCancel->setFocus();
        return;
    }
    Choose();
}

void TFrmSetAccount::BtCancelClick()
{
    Close();
}

void TFrmSetAccount::FormClose()
{
    // The query is closed before the connection it reads through.
    ADOQuery1.close();
    Connection.close();
}

void TFrmSetAccount::BtNewClick()
{
    TFrmNewAccount dialog(Connection, this);
    ui::DialogService::exec(&dialog);
    // The dialog's result is not looked at; reading the list again is right whether or not a set
    // was made.
    OpenList();
}

// Asks first, with Cancel as the default button, then wants the set's own login, and only then
// removes anything.
void TFrmSetAccount::BtDeleteClick()
{
    if (ADOQuery1.isEmpty()) return;
    if (ui::DialogService::messageBox(QStringLiteral("提示！"),
                                      QStringLiteral("是否确定删除此帐套,\n\n请确定无人使用帐套？"),
                                      QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                                      QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    const QString code = ADOQuery1.fieldByName(QStringLiteral("AcctCode")).asString();
    const QString root = Session().ProgramPath;
    if (!Verified(businessTarget(setDataFolder(root, code)))) return;
    // The files go before the index row: if they cannot be removed, the row stays and the set is
    // still listed.
    if (!deleteAccountSetFiles(root, code)) {
        ui::showError(QStringLiteral("删除出错！"));
        return;
    }
    try {
        Connection.execute(QStringLiteral("delete from AcctSet where AcctCode=:c"), {{QStringLiteral(":c"), code}});
    } catch (const std::exception&) {
        ui::showError(QStringLiteral("删除出错！"));
        return;
    }
    OpenList();
}

// Two conditions have to hold: the login dialog was accepted and its check succeeded. Cancelling
// returns false silently, while a wrong entry is reported.
bool TFrmSetAccount::Verified(const QString& target)
{
    TFrmAcctLogin check(target, this);
    if (ui::DialogService::exec(&check) != QDialog::Accepted) return false;
    if (!check.Verified) {
        ShowMessage(QStringLiteral("输入错误,不能通过验证!"));
        return false;
    }
    return true;
}

// One button serves both directions. Code and name are copied from the current row before the
// dialogs and the move run.
void TFrmSetAccount::BtMoveClick()
{
    if (ADOQuery1.isEmpty()) return;
    const TSession& s = Session();
    const QString code = ADOQuery1.fieldByName(QStringLiteral("AcctCode")).asString();
    const QString name = ADOQuery1.fieldByName(QStringLiteral("AcctName")).asString();
    // The direction follows from where the set is now: an empty database name means it lives in a
    // file and goes to the server, any other name means it comes back to a file.
    const bool toServer = serverDatabaseOf(setDataFolder(s.ServerPath, code)).isEmpty();
    const QString question = toServer ? QStringLiteral("是否将帐套“%1”迁移到数据库服务器上,\n\n请确定无人使用帐套？")
                                      : QStringLiteral("是否将帐套“%1”迁回到数据文件中,\n\n请确定无人使用帐套？");
    if (ui::DialogService::messageBox(QStringLiteral("提示！"), question.arg(name), QMessageBox::Question,
                                      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    if (!Verified(businessTarget(setDataFolder(s.ServerPath, code)))) return;
    MoveResult result = MoveResult::Failed;
    try {
        // The server template is obtained inside the try block, so an exception from that step is
        // reported as a failed move as well.
        result = toServer ? moveSetToServer(Connection, s.ServerPath, code,
                                            serverTemplateDatabase(s.ProgramPath + ServerTemplateScript))
                          : moveSetToFile(Connection, s.ServerPath, code, s.ProgramPath + BusinessFileName);
    } catch (const std::exception&) {
        result = MoveResult::Failed;
    }
    switch (result) {
    case MoveResult::Moved:
        ShowMessage(QStringLiteral("帐套迁移成功！"));
        break;
    case MoveResult::SetInUse:
        ShowMessage(QStringLiteral("帐套正在使用,不能迁移！"));
        break;
    case MoveResult::Failed:
        ui::showError(QStringLiteral("帐套迁移出错！"));
        break;
    }
    // Reached after every outcome, failures included, so the grid shows what the index now holds.
    OpenList();
}

bool RunAccountSetDialog()
{
    TFrmSetAccount chooser;
    ui::DialogService::exec(&chooser);
    // Chosen is set only in Choose, so cancelling, a missing ini file and an index that does not
    // open all return false.
    return chooser.Chosen;
}

} // namespace core
