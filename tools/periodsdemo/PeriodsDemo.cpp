// Shows the period windows over a throw-away account set whose accounts started in December 2023
// and whose December is closed: "月结" (proposing January 2024), then, as each is closed, "反月结"
// (showing December) and "数据清理". With the argument "year": "年结" of 2023 and, once it is
// closed, "数据升级". Run from the staging or installation folder.

#include "app/Composition.h"
#include "core/AccountSets.h"
#include "core/uDMSystem.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "periods/MonthClosing.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QTimer>

namespace
{

void fill(db::Connection& c)
{
    c.execute(QStringLiteral("UPDATE AcctInfo SET StartDate = '2023-12-01'"));
    c.execute(QStringLiteral(
        "INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('现金', 1000, 1000)"));
    c.execute(QStringLiteral("INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('现金', 1000)"));
    c.execute(QStringLiteral(
        "INSERT INTO Client (Id, Name, IsClient, FirstOwe) VALUES ('C1', '华联超市', 1, 300)"));
    c.execute(QStringLiteral("INSERT INTO Goods (Id, Name) VALUES ('01', '激光打印机'), ('02', '硒鼓')"));
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓')"));
    periods::MonthClosing(c, QDate(2023, 12, 1)).Run({2023, 12}, QDate(2024, 1, 5));
}

void open(core::TFrmMain& main, const QString& screen)
{
    // The index database of the demo's data root, as the chooser left it open.
    static core::TDMSystem system;
    system.ADOAcctConn.open(core::Session().ServerPath + core::IndexFileName);
    const bool year = screen == QLatin1String("year");
    QTimer::singleShot(500, &main, [&main, year] {
        const QList<const char*> items = year ? QList<const char*>{"NYearStat", "Nupdata"}
                                              : QList<const char*>{"NMonStat", "NMonstatT", "NClearData"};
        for (const char* item : items) main.Item(QString::fromLatin1(item))->trigger();
    });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = app::WireSubsystems, .monthOpen = true, .open = open});
}
