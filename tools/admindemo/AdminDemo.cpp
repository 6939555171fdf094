// Shows the administration windows over a throw-away account set as a user meets them after
// login: "操作员及权限" (whose "授权(&R)" leads to the rights editor) and, once it is closed,
// "帐套参数"; with the argument "print" the printer set-up of "打印设置". Run from the staging or
// installation folder.

#include "admin/UserAccounts.h"
#include "app/Composition.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    admin::AddUser(c, {QStringLiteral("001"), QStringLiteral("王丽"), QStringLiteral("管理员"), QString()});
    admin::AddUser(c, {QStringLiteral("002"), QStringLiteral("李强"), QStringLiteral("操作员"), QString()});
    admin::AddUser(c, {QStringLiteral("003"), QStringLiteral("赵敏"), QStringLiteral("操作员"), QString()});
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓'), ('02', '门市')"));
    c.execute(QStringLiteral("UPDATE AcctInfo SET SelStorage='01', LawMan='陈建国', Bank='工商银行徐汇支行', "
                             "BankNo='1001 2345 6789 0123', TaxNo='91310104MA1FL0XX3K', Tel='021-64001234', "
                             "PostCode='200030', Addr='上海市徐汇区漕溪北路88号'"));
}

void open(core::TFrmMain& main, const QString& screen)
{
    core::Session().CurUserDuty = admin::SuperUserDuty;
    if (screen == QLatin1String("print")) {
        QTimer::singleShot(500, &main, [&main] { main.Item(QStringLiteral("NPrint"))->trigger(); });
        return;
    }
    QTimer::singleShot(500, &main, [&main] {
        main.Item(QStringLiteral("NOperatorRight"))->trigger();
        main.Item(QStringLiteral("NParameter"))->trigger();
    });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.fill = fill, .wire = app::WireSubsystems, .open = open});
}
