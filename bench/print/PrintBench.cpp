// Prepares a grid of 10,000 goods-ledger rows and 12 columns through the grid print engine and
// reports the pages it makes per second, against the raw work the pages need: the same cell
// texts formatted and measured with QFontMetricsF and cut into pages of the same number of rows
// in a plain loop. The ratio is what building bands, labels, frames and sums costs on top.

#include "bench/support/BenchInstallation.h"
#include "bench/support/LedgerRows.h"
#include "library/grids/QvDBGrid.h"
#include "library/print/preview/QRPrinter.h"
#include "library/print/engine/QvPrintGrid.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/report/PreparedReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <benchmark/benchmark.h>

namespace
{

constexpr int Rows = 10000;
// GridPrint leaves its results in these globals, and main prints them once the benchmark has run.
double g_engineMs = 0;
double g_rawMs = 0;
int g_pages = 0;
int g_rowsPerPage = 0;
double g_rawChecksum = 0;

// One table drives the SELECT, the grid's columns and the raw loop, so both sides handle the same
// cells. Field names must be plain Latin-1, while titles are read as UTF-8.
const struct {
    const char* field;
    const char* title;
    int width;
} kColumns[] = {
    {"Dates", "日期", 80},      {"BillNo", "单据编号", 110}, {"OpType", "业务类型", 70},   {"GoodsId", "商品编码", 70},
    {"StorageNo", "仓库", 50},  {"InQty", "数量", 50},      {"Inprice", "单价", 55},      {"InSum", "金额", 70},
    {"OutQty", "出库数量", 55}, {"ItemIndex", "序号", 40},  {"Brief", "摘要", 110},       {"Id", "行号", 50},
};

// The raw work: every cell's display text measured in the data font, rows cut into pages.
double rawPages(db::DataSet& ds, const QFont& font, int rowsPerPage, int* pages)
{
    // Nothing is drawn on this image; it only lends its resolution to the font metrics. 1200 dots
    // per inch over 0.0254 metres gives 47244 dots per metre.
    QImage device(4, 4, QImage::Format_ARGB32);
    device.setDotsPerMeterX(int(1200 / 0.0254));
    device.setDotsPerMeterY(int(1200 / 0.0254));
    QFontMetricsF fm(font, &device);
    QList<db::Field*> fields;
    for (const auto& c : kColumns) fields.append(ds.findField(QString::fromLatin1(c.field)));
    double checksum = 0;
    int onPage = 0;
    *pages = 1;
    for (int row = 0; row < ds.rowCount(); ++row) {
        // The page is cut before a row that no longer fits, not after a full one, so 100 rows at
        // 50 a page make 2 pages and no empty third.
        if (onPage == rowsPerPage) {
            ++*pages;
            onPage = 0;
        }
        // Summing the widths gives every measurement a use.
        for (db::Field* f : fields) checksum += fm.horizontalAdvance(f->formatValue(ds.rowValue(row, f->index()), f->displayFormat()));
        ++onPage;
    }
    return checksum;
}

// The books, query and grid are built while the timing is paused. The framework's own time then
// spans the engine and the raw loop together, so the separate figures come from `t`.
void GridPrint(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchInstallation inst;
        auto db = inst.openBusiness();
        bench::fillGoodsLedger(*db, Rows);
        db::Query q(db.get());
        QStringList fields;
        for (const auto& c : kColumns) fields << QString::fromLatin1(c.field);
        q.setSql(QStringLiteral("SELECT %1 FROM GsInOutDlt ORDER BY Id").arg(fields.join(u',')));
        q.open();
        // Query, source and grid are declared in order of dependence, so the grid goes first when
        // the iteration ends and the connection outlasts all three.
        db::DataSource source(&q);
        qv::TQvDBGrid grid;
        grid.SetDataSource(&source);
        for (const auto& c : kColumns) {
            qv::TQvColumn* col = grid.Columns()->Add();
            col->SetFieldName(QString::fromLatin1(c.field));
            col->Title()->SetCaption(QString::fromUtf8(c.title));
            col->SetWidth(c.width);
        }
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        qv::TQvPrintGrid engine;
        engine.SetDBGrid(&grid);
        engine.PageTitle1 = QStringLiteral("商品明细帐");
        engine.SumTotalColumn = QStringList{QStringLiteral("InQty,SUM(InQty)"), QStringLiteral("InSum,SUM(InSum)")};
        engine.SetPrepared(true);
        qv::TQRPrinter printer;
        engine.Generate(printer);
        engine.SetPrepared(false);
        // Read before the pages are inspected, so counting the rows isn't charged to the engine.
        g_engineMs = t.nsecsElapsed() / 1e6;
        g_pages = printer.PageCount();
        g_rowsPerPage = 0;
        // Adds 1 for each text on the first page with this prefix, so the count is right as long
        // as a row prints exactly one such text. With no pages, value(0) gives an empty page and
        // the count stays 0.
        for (const QString& text : printer.Pages().pages.value(0).texts())
            g_rowsPerPage += text.startsWith(QStringLiteral("JH2401"));

        t.restart();
        int pages = 0;
        report::PreparedItem probe;
        probe.fontFamily = QStringLiteral("宋体");
        probe.fontSize = 9;
        g_rawChecksum = rawPages(q, probe.font(), g_rowsPerPage, &pages);
        g_rawMs = t.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(pages);
    }
}

} // namespace

// A single iteration, as each one overwrites the globals.
BENCHMARK(GridPrint)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before the figures, which are still zero until GridPrint has run.
    bench::runWidgetBenchmarks(argc, argv);
    bench::printFigure("rows", Rows);
    bench::printFigure("columns", int(std::size(kColumns)));
    bench::printFigure("pages", g_pages);
    bench::printFigure("rows_per_page", g_rowsPerPage);
    bench::printFigure("engine_ms", g_engineMs);
    bench::printFigure("raw_ms", g_rawMs);
    // 200 pages in 500 ms give 400 a second. If GridPrint didn't run, the times are 0 and the
    // guards print 0 instead of dividing by it.
    bench::printFigure("pages_per_second", g_engineMs > 0 ? g_pages * 1000.0 / g_engineMs : 0);
    bench::printFigure("ratio", g_rawMs > 0 ? g_engineMs / g_rawMs : 0);
    return 0;
}
