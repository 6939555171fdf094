/*
 * Carries a demo from process start to exit code. RunDemo builds the session over a temporary
 * folder, lets the demo add rows before and after the login, shows the main window and only then
 * opens the demo's windows and enters the event loop. The parts share state through core::Session
 * and core::DMData, so the session must be built before either the later rows or the main window
 * use them.
 */
#include "tools/demosupport/DemoSession.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace demo
{

DemoSession::DemoSession(const std::function<void(db::Connection&)>& fill)
{
    const QString folder = m_dir.path() + u'/';
    const QString stage = QCoreApplication::applicationDirPath() + u'/';
    for (const QString& f :
         {core::BusinessFileName, core::IndexFileName, QStringLiteral("ConSQL.ini"), QStringLiteral("Ime.DCT")}) {
        QFile::copy(stage + f, folder + f);
        // A copy takes over the permissions of its source, so a read-only staging file would give
        // databases that cannot be written.
        QFile::setPermissions(folder + f, QFile::ReadOwner | QFile::WriteOwner);
    }
    core::TSession& s = core::Session();
    s.ProgramPath = folder;
    s.ServerPath = folder;
    {
        db::Connection index;
        index.open(folder + core::IndexFileName);
        core::createAccountSet(index, folder, {QStringLiteral("001"), QStringLiteral("演示帐套"),
                                               QStringLiteral("上海维尔摩商贸有限公司"), {}, {}, QDate(2024, 1, 1)});
    }
    s.DataPath = core::setDataFolder(folder, QStringLiteral("001"));
    s.CurAcctCode = QStringLiteral("001");
    s.CurAcctName = QStringLiteral("演示帐套");
    s.BusinessDate = QDate::currentDate();
    m_dm = std::make_unique<core::TDMData>();
    m_dm->OpenFolder(s.DataPath);
    if (fill) fill(m_dm->ADOConnection1);
    s.CurUserCode = QStringLiteral("Admin");
    s.CurUserName = QStringLiteral("系统管理员");
    core::LoadAcctSettings();
}

// Members go in reverse order: the data module first, then the folder its database lies in. The
// logout is left to RunDemo.
DemoSession::~DemoSession() = default;

void DemoSession::showMain(core::TFrmMain& main)
{
    main.MarkSessionStarted();
    main.ShowSessionCaption(QStringLiteral("      帐套名称："));
    main.ShowStatus(QStringLiteral("帐套名称:   "), QStringLiteral("  业务日期:"));
    main.showMaximized();
}

int RunDemo(int argc, char** argv, const DemoMain& demo)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    // Read after QApplication has taken its own options out of argv.
    const QString screen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    DemoSession session(demo.fill);
    if (demo.fillAfterLogin) demo.fillAfterLogin(core::DMData()->ADOConnection1);
    if (!demo.report.isEmpty()) {
        const QString folder = core::Session().ProgramPath;
        // QFile::copy does not create folders, so the target folder has to be there first.
        QDir().mkpath(folder + QStringLiteral("report"));
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/report/") + demo.report,
                    folder + QStringLiteral("report/") + demo.report);
    }
    // Declared after the session, so the main window is destroyed while the data module is still
    // open.
    core::TFrmMain main;
    if (demo.wire) demo.wire(main);
    DemoSession::showMain(main);
    // The demo set is new: its business month is open, as the login would have found.
    if (demo.monthOpen) core::Session().BusinessMonthOpen = core::IsMonthOpen(core::Session().BusinessDate);
    if (demo.open) demo.open(main, screen);
    const int code = app.exec();
    // Runs after the event loop has ended but before the main window and the session are
    // destroyed.
    core::Session().CurUserCode.clear();
    return code;
}

} // namespace demo
