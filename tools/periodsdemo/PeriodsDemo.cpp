// Shows "年结" over a throw-away account set whose last December is closed, and once it is closed
// "数据升级", both opened through their menu items as a user opens them. Run from the staging or
// installation folder.

#include "app/Composition.h"
#include "core/AccountSets.h"
#include "core/uDMSystem.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO Goods (Id, Name) VALUES ('01', '激光打印机'), ('02', '硒鼓')"));
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓')"));
    c.execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('现金', 3200, 1000)"));
    const int year = QDate::currentDate().year() - 1;
    c.execute(QStringLiteral("INSERT INTO Monstat (Years, Months, Dates) VALUES (:y, 12, :d)"),
              {{QStringLiteral(":y"), year}, {QStringLiteral(":d"), QDate(year, 12, 31)}});
    c.execute(QStringLiteral("INSERT INTO MonBalance (years, months, AccountNo, LastSum) VALUES (:y, 12, '现金', 3200)"),
              {{QStringLiteral(":y"), year}});
}

void open(core::TFrmMain& main, const QString&)
{
    // The index database of the demo's data root, as the chooser left it open.
    static core::TDMSystem system;
    system.ADOAcctConn.open(core::Session().ServerPath + core::IndexFileName);
    QTimer::singleShot(500, &main, [&main] {
        main.Item(QStringLiteral("NYearStat"))->trigger();
        main.Item(QStringLiteral("Nupdata"))->trigger();
    });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.fill = fill, .wire = app::WireSubsystems, .open = open});
}
