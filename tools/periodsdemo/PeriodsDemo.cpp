// Shows the period windows over a throw-away account set whose accounts started in December 2023
// and whose December is closed: "月结" (proposing January 2024), then, as each is closed, "反月结"
// (showing December) and "数据清理". Run from the staging or installation folder.

#include "app/Composition.h"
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
    periods::MonthClosing(c, QDate(2023, 12, 1)).Run({2023, 12}, QDate(2024, 1, 5));
}

void open(core::TFrmMain& main, const QString&)
{
    QTimer::singleShot(500, &main, [&main] {
        for (const char* item : {"NMonStat", "NMonstatT", "NClearData"})
            main.Item(QString::fromLatin1(item))->trigger();
    });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = app::WireSubsystems, .monthOpen = true, .open = open});
}
