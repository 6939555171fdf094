/*
 * Runs the main window from login to exit. The constructor builds menus and tool bar from tables
 * with their commands disabled, keeps the actions by name in m_items, and SetItemHandler enables a
 * command as it gets a handler. The first showEvent runs SetupForm, which logs in, fills the
 * session and opens the first pages; ReLogin repeats the part that depends on set and user.
 * closeEvent asks the open children and the user, writes the exit row, and may take a backup
 * before the program ends. Printer, input method and help address are kept in the settings file.
 */
#include "core/uMain.h"

#include "core/MainMenuItems.h"
#include "core/StartUp.h"
#include "core/about.h"
#include "core/uChangePassword.h"
#include "core/uDMData.h"
#include "core/uKeyPassword.h"
#include "core/uLog.h"
#include "core/uLogin.h"
#include "core/uFirstIn.h"
#include "core/uMainIDE1.h"
#include "core/uSetAccount.h"
#include "core/uSysDate.h"
#include "library/controls/painters/QvXPMenu.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/sys/Format.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace core {

namespace {
TFrmMain* g_main = nullptr;

QString LongDate(const QDate& d)
{
    // Month and day get no leading zero: 5 March 2024 gives "2024年3月5日 ", with a blank at the end.
    return QStringLiteral("%1年%2月%3日 ").arg(d.year()).arg(d.month()).arg(d.day());
}

QString SettingsFile()
{
    return Session().ProgramPath + QStringLiteral("ConSQL.ini");
}

// The program's printer is the installation's: section Print of "ConSQL.ini".
const char* const PrintSection = "Print";

report::PrinterChoice SavedPrinter()
{
    sys::IniFile ini(SettingsFile());
    report::PrinterChoice c;
    c.printerName = ini.readString(QString::fromLatin1(PrintSection), QStringLiteral("Printer"));
    c.outputFile = ini.readString(QString::fromLatin1(PrintSection), QStringLiteral("OutputFile"));
    return c;
}

void SavePrinter(const report::PrinterChoice& c)
{
    sys::IniFile ini(SettingsFile());
    ini.writeString(QString::fromLatin1(PrintSection), QStringLiteral("Printer"), c.printerName);
    ini.writeString(QString::fromLatin1(PrintSection), QStringLiteral("OutputFile"), c.outputFile);
}

// The backup offer checks the user's right through the business connection before it copies,
// so the set is opened again, for this workstation alone when it can be had: nobody writes
// while the copy is taken. When another workstation still has the set open the copy is taken
// all the same, since it is a consistent snapshot of the engine.
void ReopenForBackup(db::Connection& connection)
{
    const QString file = connection.fileName();
    try {
        connection.open(file);
    } catch (const db::DbError&) {
        // The refused exclusive open is tried once more in shared mode; a failure of that open
        // goes on to the caller. Afterwards the mode is back at Exclusive, as closeEvent had set
        // it.
        connection.setShareMode(db::ShareMode::DenyNone);
        connection.open(file);
        connection.setShareMode(db::ShareMode::Exclusive);
    }
}
} // namespace

TFrmMain* FrmMain()
{
    return g_main;
}

TFrmMain::TFrmMain()
{
    g_main = this;
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(ui::applicationTitle());
    setFont(ui::songTi(9));
    MdiArea = new QMdiArea(this);
    MdiArea->setBackground(QColor(128, 128, 128));
    setCentralWidget(MdiArea);
    // Menus and tool bar come before the handlers below: SetItemHandler passes silently over a
    // name that m_items does not hold yet. BuildMenuPainter also needs the finished menu bar.
    BuildMenus();
    BuildToolBar();

    QStatusBar* bar = statusBar();
    const int widths[3] = {200, 180, 450};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setAlignment(Qt::AlignCenter);
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(StatusPanels[i]);
    }
    StatusPanels[0]->setText(ui::applicationTitle());
    BuildMenuPainter();

    SetItemHandler(QStringLiteral("NChangeAccount"), [this] { ReLogin(); });
    SetItemHandler(QStringLiteral("NChangePassword"), [this] { NChangePasswordClick(); });
    SetItemHandler(QStringLiteral("NPrint"), [this] { NPrintClick(); });
    SetItemHandler(QStringLiteral("NLog"), [this] { NLogClick(); });
    SetItemHandler(QStringLiteral("NExit"), [this] { NExitClick(); });
    SetItemHandler(QStringLiteral("MenuItemContents"), [this] { MenuItemContentsClick(); });
    SetItemHandler(QStringLiteral("N38"), [this] { N38Click(); });
    SetItemHandler(QStringLiteral("MenuItemAbout"), [this] { MenuItemAboutClick(); });
    SetItemHandler(QStringLiteral("N24"), [this] { N24Click(); });
    // Without a stored address N44 gets no handler and so stays disabled.
    if (!sys::IniFile(SettingsFile()).readString(QStringLiteral("Help"), QStringLiteral("WebSite")).isEmpty())
        SetItemHandler(QStringLiteral("N44"), [this] { N44Click(); });
    // Item gives null for an unknown name, and the result is used directly here, so the menu table
    // must keep an entry called MenuItemContents.
    Item(QStringLiteral("MenuItemContents"))->setShortcut(Qt::Key_F1);
    report::SetProgramPrinter(SavedPrinter());
}

TFrmMain::~TFrmMain()
{
    if (g_main == this) g_main = nullptr;
}

void TFrmMain::BuildMenus()
{
    MainMenu1 = menuBar();
    // The menu's own font, whatever the application's: a pop-up is a window of its own and takes
    // nothing from the menu bar.
    const QFont menuFont = ui::songTi(9);
    MainMenu1->setFont(menuFont);
    // A std::function, because the lambda calls itself for submenus and needs a name with a known
    // type to do so.
    std::function<void(QMenu*, const std::vector<MenuEntry>&)> fill = [&](QMenu* menu, const auto& entries) {
        for (const MenuEntry& e : entries) {
            if (e.isSeparator()) {
                menu->addSeparator();
                continue;
            }
            if (e.isSubmenu()) {
                QMenu* sub = menu->addMenu(e.caption);
                sub->setObjectName(e.name);
                sub->setFont(menuFont);
                m_items.insert(e.name, sub->menuAction());
                if (e.name == u"NSelectIme") NSelectIme = sub;
                fill(sub, e.items);
                continue;
            }
            QAction* a = menu->addAction(e.caption);
            a->setObjectName(e.name);
            a->setVisible(!e.hidden);
            a->setEnabled(false);
            m_items.insert(e.name, a);
        }
    };
    for (const MenuEntry& top : MainMenuEntries()) {
        QMenu* m = MainMenu1->addMenu(top.caption);
        m->setObjectName(top.name);
        m->setFont(menuFont);
        m_items.insert(top.name, m->menuAction());
        fill(m, top.items);
    }
}

void TFrmMain::BuildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButtonEntry& b : ToolBarEntries()) {
        QAction* a = ToolBar1->addAction(b.caption);
        a->setObjectName(b.name);
        a->setEnabled(false);
        m_items.insert(b.name, a);
        if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(a))) button->setMinimumSize(79, 20);
    }
}

void TFrmMain::BuildMenuPainter()
{
    QvXPMenu1 = new qv::TQvXPMenu(this);
    QvXPMenu1->setObjectName(QStringLiteral("QvXPMenu1"));
    QvXPMenu1->SetFont(ui::songTi(9), qv::tc::clMenuText);
    QvXPMenu1->DimLevel = 30;
    QvXPMenu1->GrayLevel = 10;
    QvXPMenu1->IconWidth = 24;
    QvXPMenu1->SetActive(true);
    // Taking the painter's style, the bar lays itself out again and may make the menu of its
    // overflow button then; that menu wears the menus' font too.
    for (QMenu* menu : MainMenu1->findChildren<QMenu*>()) menu->setFont(ui::songTi(9));
}

QAction* TFrmMain::Item(const QString& name) const
{
    return m_items.value(name);
}

// Attaches a handler to an item and, by calling itself, to the tool buttons whose runsItem names
// that item, so item and button run the same code. A button entry must not lead back to itself, or
// the calls would not end.
void TFrmMain::SetItemHandler(const QString& name, std::function<void()> handler)
{
    QAction* a = Item(name);
    if (!a) return;
    a->setEnabled(true);
    // Drops the earlier handler: without this a second call for the same name would run both on
    // one click.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    ui::onEvent(a, &QAction::triggered, this, handler);
    for (const ToolButtonEntry& b : ToolBarEntries())
        if (b.runsItem == name) SetItemHandler(b.name, handler);
}

QStringList TFrmMain::InstalledInputMethods()
{
    return sys::IniFile(SettingsFile())
        .readString(QStringLiteral("LOCATE"), QStringLiteral("ImeNames"))
        .split(u';', Qt::SkipEmptyParts);
}

void TFrmMain::BuildImeMenu()
{
    NSelectIme->clear();
    auto* group = new QActionGroup(NSelectIme);
    // ExclusiveOptional keeps two names from being checked together and also lets the checked one
    // be cleared by a click, which ImeItemClick stores as no choice.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const QString& name : InstalledInputMethods()) {
        QAction* a = NSelectIme->addAction(name);
        a->setCheckable(true);
        a->setChecked(name == Session().CurImeName);
        group->addAction(a);
        ui::onEvent(a, &QAction::triggered, this, [this, a] { ImeItemClick(a); });
    }
    NSelectIme->setEnabled(!NSelectIme->isEmpty());
}

void TFrmMain::ImeItemClick(QAction* item)
{
    // The check state has already changed when the click arrives: choosing a name stores it,
    // clicking the checked name again stores an empty text.
    Session().CurImeName = item->isChecked() ? item->text() : QString();
    sys::IniFile(SettingsFile()).writeString(QStringLiteral("LOCATE"), QStringLiteral("CurrImeName"), Session().CurImeName);
}

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can get further show events, for example after it was hidden; the flag is set
    // before SetupForm so that a show event during its dialogs does not start a second login.
    if (m_setupDone) return;
    m_setupDone = true;
    bool ok = false;
    ui::runHandler([&] { ok = SetupForm(); });
    if (!ok) TerminateApplication();
}

// Shared by SetupForm and ReLogin; the business date and the user must be in the session before it
// is called.
void TFrmMain::ApplyLoginState()
{
    TSession& s = Session();
    s.BusinessMonthOpen = IsMonthOpen(s.BusinessDate);
    s.AnyMonthClosed = DMData()->ADOConnection1.scalar(QStringLiteral("select count(*) from Monstat")).toInt() > 0;
    const QDateTime now = QDateTime::currentDateTime();
    s.LoginTimeText = sys::formatDateTime(QStringLiteral("yyyy-mm-dd hh:mm:ss"), now);
    WriteLogRow(QStringLiteral("系统"), QStringLiteral("进入"), now);
}

bool TFrmMain::SetupForm()
{
    const QString code = RunLoginDialog();
    if (code.isEmpty()) return false;
    TSession& s = Session();
    s.CurUserCode = code;
    // The order matters: the month check in ApplyLoginState needs the business date, the right
    // check comes after the user is known, and the alert, the wizard and the caption need the
    // loaded settings.
    RunBusinessDateDialog();
    ApplyLoginState();
    LoadAcctSettings();
    s.ShowCostColumns = CheckRight(QStringLiteral("SysCostPrice"), QStringLiteral("RRun"), false);
    ShowSessionCaption(QStringLiteral("      帐套名称："));
    OpenNavPage();
    // OpenAlertWindow is a hook that may be empty, so it is tested as well as the setting.
    if (s.AcctSettings.IfAlert && OpenAlertWindow) OpenAlertWindow();
    // A set that already holds stock is past its first run, whatever its setting says.
    if (DMData()->ADOConnection1.scalar(QStringLiteral("select count(*) from (select 1 from GoodsStock limit 1) as s")).toInt() > 0)
        s.AcctSettings.IsFirstIn = false;
    // The inner select above stops at one row, so the count is 0 or 1 however large the stock is.
    // IsFirstIn is changed in memory only; the AcctInfo row keeps its value.
    if (s.AcctSettings.IsFirstIn) ShowMdiChild<TFrmFirstIn>();
    ShowStatus(QStringLiteral("帐套名称:   "), QStringLiteral("  业务日期:"));
    s.CurImeName = sys::IniFile(SettingsFile()).readString(QStringLiteral("LOCATE"), QStringLiteral("CurrImeName"));
    BuildImeMenu();
    return true;
}

void TFrmMain::ShowSessionCaption(const QString& separator)
{
    setWindowTitle(Session().AcctSettings.CorpName + separator + Session().CurAcctName);
}

void TFrmMain::ShowStatus(const QString& setLabel, const QString& dateLabel)
{
    const TSession& s = Session();
    StatusPanels[1]->setText(QStringLiteral("当前用户：") + s.CurUserName);
    StatusPanels[2]->setText(setLabel + s.CurAcctName + dateLabel + LongDate(s.BusinessDate));
}

void TFrmMain::ReLogin()
{
    if (!CheckRight(QStringLiteral("SysLogin"), QStringLiteral("Rrun"), true)) return;
    // Copied before the account-set dialog, because after it Session().DataPath already names the
    // chosen folder.
    const TSession before = Session();
    if (!RunAccountSetDialog()) return;
    // The new set is opened before the login, since the login dialog lists and checks that set's
    // own users.
    DMData()->OpenFolder(Session().DataPath);
    const QString code = RunLoginDialog();
    if (code.isEmpty()) {
        // The login was cancelled: go back to the set and the session as they were, so the
        // connection never points at a set that the rest of the session does not describe.
        Session() = before;
        DMData()->OpenFolder(before.DataPath);
        return;
    }
    TSession& s = Session();
    s.CurUserCode = code;
    ApplyLoginState();
    // The settings and the cost right belong to the new set and user, so both are read again
    // before the caption, which shows CorpName, is rebuilt.
    LoadAcctSettings();
    s.ShowCostColumns = CheckRight(QStringLiteral("SysCostPrice"), QStringLiteral("RRun"), false);
    ShowSessionCaption(QStringLiteral("     帐套名称："));
    ShowStatus(QStringLiteral("帐套名称: "), QStringLiteral("           业务日期:"));
}

void TFrmMain::NChangePasswordClick()
{
    if (!CheckRight(QStringLiteral("FrmChangePassword"), QStringLiteral("Rrun"), true)) return;
    TFrmChangePassword dialog(this);
    ui::DialogService::exec(&dialog);
}

void TFrmMain::NPrintClick()
{
    QPrinter printer;
    report::ApplyProgramPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    // Only the printer and its settings are chosen here: no pages to print, nothing printed.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("确定"));
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    const report::PrinterChoice chosen = report::ChoiceOf(printer);
    // The choice holds at once for this run, and the settings file carries it to the next; a
    // cancelled dialog changes neither.
    report::SetProgramPrinter(chosen);
    SavePrinter(chosen);
}

void TFrmMain::NExitClick()
{
    // Goes through closeEvent, so leaving by the menu asks the same questions as the close box.
    close();
}

void TFrmMain::MenuItemContentsClick()
{
    ui::DialogService::openExternal(QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmotekkvd.chm")));
}

void TFrmMain::N38Click()
{
    RunLockScreen();
}

void TFrmMain::MenuItemAboutClick()
{
    RunAboutDialog();
}

void TFrmMain::N44Click()
{
    ui::DialogService::openExternal(
        QUrl(sys::IniFile(SettingsFile()).readString(QStringLiteral("Help"), QStringLiteral("WebSite"))));
}

void TFrmMain::NLogClick()
{
    if (!CheckRight(QStringLiteral("FrmLog"), QStringLiteral("Rrun"), true)) return;
    TFrmLog viewer(this);
    ui::DialogService::exec(&viewer);
}

void TFrmMain::OpenNavPage()
{
    TFrmMainIDE1* page = ShowMdiChild<TFrmMainIDE1>();
    QMdiSubWindow* sub = page->SubWindow();
    // The page has one size: its frame offers only the system menu and the close box.
    const Qt::WindowFlags frame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Changing window flags hides a widget, so it must be shown again; a page whose frame is
    // already right is left untouched.
    if (sub->windowFlags() != frame) {
        sub->setWindowFlags(frame);
        sub->show();
    }
    sub->move(1, 1);
    // 1 stands for the page having been opened, 2 for closed by N24Click, which uses the value to
    // switch between the two.
    NavPageState = 1;
}

void TFrmMain::N24Click()
{
    if (NavPageState == 1) {
        // subWindowList returns a list of its own, so pages may close while the loop goes on.
        for (QMdiSubWindow* sub : MdiArea->subWindowList())
            if (auto* page = dynamic_cast<TFrmMainIDE1*>(sub->widget())) page->Close();
        NavPageState = 2;
        return;
    }
    OpenNavPage();
}

void TFrmMain::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        activateWindow();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    TSession& s = Session();
    // No user means that the login was cancelled or the exit is already done; a requested
    // termination also closes without questions, log row or backup.
    if (s.CurUserCode.isEmpty() || TerminationRequested()) {
        event->accept();
        return;
    }
    // Every child with unsaved entries asks first; one that is to stay open keeps the program
    // running, as its entries would otherwise go with the program.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        auto* child = qobject_cast<TFrmBaseD*>(sub->widget());
        if (child && !child->AllowClose()) {
            MdiArea->setActiveSubWindow(sub);
            event->ignore();
            return;
        }
    }
    if (ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("确定退出Velmo进销存管理系统？"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    ui::runHandler([&] {
        // The exit row is written first, while the connection is open and CurUserCode is still
        // set.
        WriteLogRow(QStringLiteral("系统"), QStringLiteral("退出"));
        TDMData* dm = DMData();
        // Datasets close before their connection, and the connection closes before the share mode
        // changes, so that the open for the backup takes the new mode.
        dm->CloseDatasets();
        dm->ADOConnection1.close();
        dm->ADOConnection1.setShareMode(db::ShareMode::Exclusive);
        if (s.AcctSettings.IfBackup && BackupOnExit) {
            ReopenForBackup(dm->ADOConnection1);
            BackupOnExit();
        }
        // Closes what the backup may have left open, then puts back the shared mode for later
        // opens.
        dm->CloseDatasets();
        dm->ADOConnection1.close();
        dm->ADOConnection1.setShareMode(db::ShareMode::DenyNone);
    });
    // Nobody is logged in any more: a second close does not ask again.
    s.CurUserCode.clear();
    event->accept();
    TerminateApplication();
}

// Stops a bill from being entered in a closed month. It has no result to test: an open month
// returns, a closed one shows the message and ends in sys::Abort. BusinessMonthOpen is read as the
// session holds it and is not looked up again here, so it must be kept in step with the business
// date.
void CheckMonthOpenForBill()
{
    const TSession& s = Session();
    if (s.BusinessMonthOpen) return;
    ShowInfo(QStringLiteral("%1年%2月已经月结,不能再录入数据!").arg(s.BusinessDate.year()).arg(s.BusinessDate.month()));
    sys::Abort();
}

} // namespace core
