// Opens the data grid over a record set of 100,000 goods-ledger rows and pages down 1,000
// times, painting after every page, to show that the grid reads only the visible cells from the
// data set (opening does not grow with formatting every row; a page costs the same anywhere).

#include "bench/support/BenchInstallation.h"
#include "bench/support/LedgerRows.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace
{

constexpr int Rows = 100000;
constexpr int Pages = 1000;
double g_openMs = 0;
double g_gridOpenMs = 0;
double g_msPerPage = 0;
int g_lastRow = 0;

void pageDown(QWidget* grid)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(grid, &release);
    QApplication::processEvents(); // paints what the page uncovered
}

void GridPaging(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchInstallation inst;
        auto db = inst.openBusiness();
        bench::fillGoodsLedger(*db, Rows);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        db::Query q(db.get());
        q.setSql("SELECT Id, Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InSum, "
                 "ItemIndex, Brief "
                 "FROM GsInOutDlt ORDER BY Id");
        q.open();
        const qint64 readNs = t.nsecsElapsed();
        db::DataSource source(&q);
        qv::TQvDBGrid grid;
        grid.resize(1000, 600);
        grid.SetDataSource(&source);
        grid.show();
        grid.setFocus();
        grid.viewport()->repaint();
        QApplication::processEvents();
        g_openMs = t.nsecsElapsed() / 1e6;
        g_gridOpenMs = (t.nsecsElapsed() - readNs) / 1e6;

        t.restart();
        for (int i = 0; i < Pages; ++i)
            pageDown(&grid);
        g_msPerPage = t.nsecsElapsed() / 1e6 / Pages;
        g_lastRow = q.currentRow();
    }
}

} // namespace

BENCHMARK(GridPaging)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::runWidgetBenchmarks(argc, argv);
    bench::printFigure("rows", Rows);
    bench::printFigure("current_row_after_paging", g_lastRow);
    bench::printFigure("open_ms", g_openMs);
    bench::printFigure("grid_open_ms", g_gridOpenMs);
    bench::printFigure("ms_per_page", g_msPerPage);
    return 0;
}
