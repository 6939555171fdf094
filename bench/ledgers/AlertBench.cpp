// The shortage list of "启动报警" over the generated books with every goods item stocked in every
// storage (5,000 goods in 20 storages: 100,000 stock rows) and a minimum stock on every item, so
// that about half of the rows fall short. The window path is the clerk's: the menu item opens the
// alerts on their shortage list (the layout, the statement, the record set, the grid painted with
// its footer); the bare side steps the same statement with its values through SQLite's C API.
// Both must agree on the rows and the shortage sum. Prints the figures and, last, `ratio`.
// `--small` runs on the test-sized books, `--cache` takes the books from (or leaves them in) the
// shared cache.

#include "bench/queries/QueryBench.h"
#include "bench/support/BenchInstallation.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "ledgers/alerts/uMainAlert.h"
#include "platform/db/Connection.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <stdexcept>

namespace {

// Every goods item in every storage, a minimum stock on every item; the stock rows the books
// already hold keep their figures. Once, before the first (untimed) run.
void StockEverywhere()
{
    static bool done = false;
    if (done) return;
    done = true;
    db::Connection& c = core::DMData()->ADOConnection1;
    db::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                             "SELECT g.Id, s.Id, (g.AutoId * 7 + s.AutoId * 3) % 40, 5, ((g.AutoId * 7 + s.AutoId * 3) % 40) * 5 "
                             "FROM Goods g CROSS JOIN Storage s "
                             "WHERE NOT EXISTS (SELECT 1 FROM GoodsStock x WHERE x.GoodsId = g.Id AND x.StorageNo = s.Id)"));
    c.execute(QStringLiteral("UPDATE Goods SET MinQuantity = 10 + AutoId % 20"));
    tx.commit();
    bench::printFigure("stock_rows", c.scalar(QStringLiteral("SELECT COUNT(*) FROM GoodsStock")).toDouble());
}

void shortage(core::TFrmMain& main, const QDate&, const QDate&, const std::function<void(const bench::ShownRows&)>& shown)
{
    StockEverywhere();
    main.Item(QStringLiteral("NStockAlert"))->trigger();
    QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
    auto* w = sub ? dynamic_cast<ledgers::TFrmMainAlert*>(sub->widget()) : nullptr;
    if (!w) throw std::runtime_error("the menu item opened no alerts");
    shown({&w->ADOQueryBill, w->DBGridEh1, {w->ADOQueryBill.sql(), w->ADOQueryBill.params()}});
    // The next run opens the alerts anew (an open window would only come forward).
    main.MdiArea->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunQueryBench(argc, argv, {{"shortage_alert", "NStockAlert", false, {"OverQty"}, false, {}, shortage}});
}
