// Shows the administration windows over a throw-away account set as a user meets them after
// login: "操作员及权限" (whose "授权(&R)" leads to the rights editor) and, once it is closed,
// "帐套参数". Run from the staging or installation folder.

#include "admin/UserAccounts.h"
#include "app/Composition.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    admin::AddUser(c, {QStringLiteral("001"), QStringLiteral("王丽"), QStringLiteral("管理员"), QString()});
    admin::AddUser(c, {QStringLiteral("002"), QStringLiteral("李强"), QStringLiteral("操作员"), QString()});
    admin::AddUser(c, {QStringLiteral("003"), QStringLiteral("赵敏"), QStringLiteral("操作员"), QString()});
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓'), ('02', '门市')"));
    c.execute(QStringLiteral("UPDATE AcctInfo SET SelStorage='01', LawMan='陈建国', Bank='工商银行徐汇支行', "
                             "BankNo='1001 2345 6789 0123', TaxNo='91310104MA1FL0XX3K', PostCode='200030'"));
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString stage = QCoreApplication::applicationDirPath() + u'/';
    for (const QString& f : {core::BusinessFileName, core::IndexFileName, QStringLiteral("ConSQL.ini"), QStringLiteral("Ime.DCT")}) {
        QFile::copy(stage + f, folder + f);
        QFile::setPermissions(folder + f, QFile::ReadOwner | QFile::WriteOwner);
    }
    core::TSession& s = core::Session();
    s.ProgramPath = folder;
    s.ServerPath = folder;
    {
        db::Connection index;
        index.open(folder + core::IndexFileName);
        core::createAccountSet(index, folder, {QStringLiteral("001"), QStringLiteral("演示帐套"),
                                               QStringLiteral("上海维尔摩商贸有限公司"), QStringLiteral("021-64001234"),
                                               QStringLiteral("上海市徐汇区漕溪北路88号"), QDate(2024, 1, 1)});
    }
    s.DataPath = core::setDataFolder(folder, QStringLiteral("001"));
    s.CurAcctCode = QStringLiteral("001");
    s.CurAcctName = QStringLiteral("演示帐套");
    s.BusinessDate = QDate::currentDate();
    core::TDMData dm;
    dm.OpenFolder(s.DataPath);
    fill(dm.ADOConnection1);
    s.CurUserCode = QStringLiteral("Admin");
    s.CurUserName = QStringLiteral("系统管理员");
    s.CurUserDuty = QStringLiteral("超级用户");
    core::LoadAcctSettings();

    core::TFrmMain main;
    main.MarkSessionStarted();
    app::WireSubsystems(main);
    main.ShowSessionCaption(QStringLiteral("      帐套名称："));
    main.ShowStatus(QStringLiteral("帐套名称:   "), QStringLiteral("  业务日期:"));
    main.showMaximized();
    QTimer::singleShot(500, &main, [&main] {
        main.Item(QStringLiteral("NOperatorRight"))->trigger();
        main.Item(QStringLiteral("NParameter"))->trigger();
    });
    const int code = app.exec();
    core::Session().CurUserCode.clear();
    return code;
}
