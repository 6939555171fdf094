// The data grid's incremental find over 100,000 goods-ledger rows: Ctrl+F on the bill-number
// column, then the number of the last record typed key by key (and a last key that finds
// nothing), each key going through the find box to the data set and the grid painting the
// record found; against a plain loop that looks for each typed prefix in the same display texts
// held in a QStringList. The ratio is the grid's time per key over the loop's.

#include "bench/support/BenchInstallation.h"
#include "bench/support/LedgerRows.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/titles/FindEdit.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace
{

constexpr int Rows = 100000;
constexpr int Rounds = 5;
const QString Typed = QStringLiteral("jh24010099999x");

double g_gridMsPerKey = 0;
double g_loopMsPerKey = 0;
int g_foundRow = -1;
int g_loopRow = -1;

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

void IncrementalFind(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchInstallation inst;
        auto db = inst.openBusiness();
        bench::fillGoodsLedger(*db, Rows);
        db::Query q(db.get());
        q.setSql("SELECT Id, Dates, BillNo, GoodsId, InQty, InSum, Brief FROM GsInOutDlt ORDER BY Id");
        q.open();
        db::DataSource source(&q);
        QWidget window;
        window.resize(1000, 600);
        auto* grid = new qv::TQvDBGrid(&window);
        grid->setGeometry(0, 0, 1000, 600);
        grid->SetDataSource(&source);
        window.show();
        QApplication::processEvents();
        grid->SetSelectedIndex(qv::FindGridColumn(grid, QStringLiteral("BillNo"))->Index());
        // The loop's texts: what the grid shows in that column.
        QStringList texts;
        texts.reserve(Rows);
        const int billNo = q.fieldByName("BillNo").index();
        for (int r = 0; r < q.rowCount(); ++r)
            texts << q.field(billNo)->formatValue(q.rowValue(r, billNo));
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        for (int round = 0; round < Rounds; ++round) {
            grid->setFocus();
            sendKey(grid, Qt::Key_F, Qt::ControlModifier);
            QWidget* box = grid->FindEdit();
            for (QChar c : Typed) {
                sendKey(box, c.toUpper().unicode(), Qt::NoModifier, QString(c));
                QApplication::processEvents(); // the grid paints the record found
            }
            g_foundRow = q.currentRow();
            sendKey(box, Qt::Key_Escape, Qt::NoModifier);
            QApplication::processEvents();
        }
        g_gridMsPerKey = t.nsecsElapsed() / 1e6 / (Rounds * Typed.size());

        t.restart();
        for (int round = 0; round < Rounds; ++round) {
            for (qsizetype n = 1; n <= Typed.size(); ++n) {
                const QString prefix = Typed.left(n);
                int found = -1;
                for (qsizetype r = 0; r < texts.size(); ++r)
                    if (texts[r].startsWith(prefix, Qt::CaseInsensitive)) {
                        found = int(r);
                        break;
                    }
                if (found >= 0) g_loopRow = found;
                benchmark::DoNotOptimize(found);
            }
        }
        g_loopMsPerKey = t.nsecsElapsed() / 1e6 / (Rounds * Typed.size());
    }
}

} // namespace

BENCHMARK(IncrementalFind)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::runWidgetBenchmarks(argc, argv);
    bench::printFigure("rows", Rows);
    bench::printFigure("keys_typed", Rounds * Typed.size());
    bench::printFigure("row_found_by_grid", g_foundRow);
    bench::printFigure("row_found_by_loop", g_loopRow);
    bench::printFigure("grid_ms_per_key", g_gridMsPerKey);
    bench::printFigure("loop_ms_per_key", g_loopMsPerKey);
    bench::printFigure("ratio", g_loopMsPerKey > 0 ? g_gridMsPerKey / g_loopMsPerKey : 0);
    return 0;
}
