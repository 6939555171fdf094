// The purchase query windows over the generated books (two years, 200,000 goods bills):
// "商品进货明细" for a month and "商品进货汇总" for a year, each opened through the window path a
// clerk takes (the menu item, the condition dialog confirmed, the condition, the statement, the
// record set, the grid painted with its footer sums), and in the same run the very statement the
// window ran, with its values, stepped through SQLite's C API on a connection of its own, summing
// the same columns. Each side runs five times after a first run that warms the page cache, and
// keeps its best. Prints both times, their ratios and, last, the larger ratio. `--small` runs on
// the test-sized books, `--cache` takes the books from (or leaves them in) the shared cache.

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/books/GenerateBooks.h"
#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "ledgers/LedgersMenu.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "queries/QueriesMenu.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

constexpr int Runs = 5;
const QStringList SummedColumns = {"Quantity", "Sums", "TaxSums", "BackQty", "BackSum"};

struct Outcome {
    double ms = 1e18;
    qint64 rows = 0;
    double sums = 0; // of every summed column, to compare both sides
};

// The window path: the item pressed, its dialog answered with the period and confirmed, the rows
// shown in the grid with their footers.
template <typename Window>
Outcome throughWindow(core::TFrmMain& main, const char* item, const QDate& from, const QDate& to, QString* sql,
                      db::Params* params)
{
    Outcome best;
    for (int run = 0; run <= Runs; ++run) {
        ui::DialogService::answerDialog<queries::TFrmInCondDlt>([from, to](queries::TFrmInCondDlt& d) {
            d.DateFrom->setDate(from);
            d.DateTo->setDate(to);
            d.BtConfirm->click();
        });
        QElapsedTimer t;
        t.start();
        main.Item(QString::fromLatin1(item))->trigger();
        Window* w = core::ShowMdiChild<Window>();
        w->DBGridEh1->viewport()->repaint();
        Outcome o;
        o.ms = t.nsecsElapsed() / 1e6;
        o.rows = w->ADOQueryBill.recordCount();
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (SummedColumns.contains(columns->GetColumn(i)->FieldName()))
                o.sums += w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i)).toDouble();
        *sql = w->ADOQueryBill.sql();
        *params = w->ADOQueryBill.params();
        if (run > 0 && o.ms < best.ms) best = o;
    }
    return best;
}

// The same statement with the same values stepped through SQLite's C API.
Outcome raw(const QString& file, const QString& sql, const db::Params& params)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the books");
    db::sqlite::registerFunctions(h);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    QList<int> summed;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        if (SummedColumns.contains(QString::fromUtf8(sqlite3_column_name(st, i)))) summed << i;
    Outcome best;
    for (int run = 0; run <= Runs; ++run) {
        QElapsedTimer t;
        t.start();
        sqlite3_reset(st);
        for (const auto& [name, value] : params) {
            const int at = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            const QByteArray text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate).toUtf8()
                                                                       : value.toString().toUtf8();
            sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        Outcome o;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++o.rows;
            for (int i : summed) o.sums += sqlite3_column_double(st, i);
        }
        o.ms = t.nsecsElapsed() / 1e6;
        if (run > 0 && o.ms < best.ms) best = o;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return best;
}

double compare(const char* name, const Outcome& window, const Outcome& direct)
{
    if (window.rows != direct.rows || std::abs(window.sums - direct.sums) > 0.01 * std::max(1.0, std::abs(direct.sums)))
        throw std::runtime_error(std::string(name) + ": the window and the statement disagree");
    const std::string n(name);
    bench::printFigure((n + "_rows").c_str(), double(direct.rows));
    bench::printFigure((n + "_window_ms").c_str(), window.ms);
    bench::printFigure((n + "_statement_ms").c_str(), direct.ms);
    const double ratio = window.ms / std::max(direct.ms, 1e-3);
    bench::printFigure((n + "_ratio").c_str(), ratio);
    return ratio;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    const QStringList args = QCoreApplication::arguments();
    const bench::BooksSize size = args.contains(QStringLiteral("--small")) ? bench::BooksSize::Small() : bench::BooksSize::Full();
    bench::BooksOptions options;
    options.UseCache = args.contains(QStringLiteral("--cache"));
    try {
        bench::BenchInstallation installation;
        const bench::BooksFigures books = bench::GenerateBooks(installation, size, options);
        bench::printFigure("goods_bills", double(books.GoodsBills));
        bench::printFigure("lines", double(books.Lines));

        // The last whole month and the last whole year of the books.
        const QDate last = size.FirstDay.addDays(size.Days - 1);
        const QDate monthEnd = QDate(last.year(), last.month(), 1).addDays(-1);
        const QDate monthStart(monthEnd.year(), monthEnd.month(), 1);
        const QDate yearStart(size.FirstDay.year(), 1, 1);
        const QDate yearEnd(size.FirstDay.year(), 12, 31);

        bench::BenchSession session(installation, monthEnd, true);
        core::TFrmMain main;
        main.MarkSessionStarted();
        ledgers::WireMainWindow(main);
        queries::WireMainWindow(main);
        main.resize(1280, 800);
        main.show();
        ui::DialogService::startScript([](const QString& what) {
            throw std::runtime_error("unexpected: " + what.toStdString());
        });

        QString sql;
        db::Params params;
        const Outcome monthWindow =
            throughWindow<queries::TFrmINGoodsDlt>(main, "NQryInGoodsDlt", monthStart, monthEnd, &sql, &params);
        const double monthRatio = compare("lines_month", monthWindow, raw(installation.businessFile(), sql, params));
        const Outcome yearWindow =
            throughWindow<queries::TFrmINGoods>(main, "NQryInGoods", yearStart, yearEnd, &sql, &params);
        const double yearRatio = compare("goods_year", yearWindow, raw(installation.businessFile(), sql, params));
        ui::DialogService::stopScript();
        bench::printFigure("ratio", std::max(monthRatio, yearRatio));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
