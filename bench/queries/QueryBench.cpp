/*
 * Times each case on two sides and compares them: once through the main window, then as bare
 * statements in SQLite. RunQueryBench builds the books, opens one session and one main window
 * shared by the cases, and loops over them. For a case, TimePath or TimeQueryItem must come first,
 * because it fills `ran` with the statements that TimeStatements then replays. CompareQueryTimes
 * checks that both sides agree before printing anything. Failures are thrown as exceptions, and
 * the single catch in RunQueryBench turns them into exit code 1.
 */
#include "bench/queries/QueryBench.h"

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/books/GenerateBooks.h"
#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/bases/uBaseCond.h"
#include "ledgers/LedgersMenu.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/sys/Format.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "queries/QueriesMenu.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace bench {

namespace {

// Counted passes. The timing loops go from 0 to Runs inclusive, so each makes six passes and pass
// 0 is left out of the result.
constexpr int Runs = 5;

struct QueryOutcome {
    // Starts far above a real time, so the first counted pass always replaces it in `best`.
    double ms = 1e18;
    qint64 rows = 0;
    // The summed columns are added into one number: a Quantity total of 5 and a Sums total of 50
    // give 55.
    double sums = 0; // of every summed column, to compare both sides
};

// Rows as their grid shows them: painted, counted, and the footer sums of `summed`.
QueryOutcome Seen(db::DataSet& rows, qv::TDBGridEh& grid, const QStringList& summed)
{
    // repaint paints before it returns, which puts the painting inside the caller's clock; update
    // would only queue it.
    grid.viewport()->repaint();
    QueryOutcome o;
    o.rows = rows.isActive() ? rows.recordCount() : 0;
    qv::TDBGridColumnsEh* columns = grid.Columns();
    // A name in `summed` that matches no column adds nothing. TimeStatements matches its column
    // names in the same way, ignoring case.
    for (int i = 0; i < columns->Count(); ++i)
        if (summed.contains(columns->GetColumn(i)->FieldName(), Qt::CaseInsensitive))
            o.sums += grid.GetFooterValue(0, columns->GetColumn(i)).toDouble();
    return o;
}

QueryOutcome Seen(framework::TDescribedQuery& w, const QStringList& summed)
{
    return Seen(w.ADOQueryBill, *w.DBGridEh1, summed);
}

// The case's own window path with the period from..to, as TimeQueryItem times the item's.
QueryOutcome TimePath(core::TFrmMain& main, const QueryBenchCase& c, const QDate& from, const QDate& to,
                      QList<QueryBenchStatement>* ran)
{
    QueryOutcome best;
    for (int run = 0; run <= Runs; ++run) {
        QueryOutcome o;
        bool shown = false;
        QElapsedTimer t;
        t.start();
        c.path(main, from, to, [&](const ShownRows& s) {
            o = Seen(*s.rows, *s.grid, c.summed);
            // The clock is read inside the callback, so what the path does after showing its rows
            // is not counted.
            o.ms = t.nsecsElapsed() / 1e6;
            *ran = {s.ran};
            shown = true;
        });
        // Without the callback there is neither a time nor a statement to replay, so the case
        // cannot go on.
        if (!shown) throw std::runtime_error(std::string(c.item) + " showed no rows");
        if (run > 0 && o.ms < best.ms) best = o;
    }
    return best;
}

// The case's item pressed with the period from..to; the statements the window ran, with their
// values, come back in `ran` (its rows' statement last).
QueryOutcome TimeQueryItem(core::TFrmMain& main, const QueryBenchCase& c, const QDate& from, const QDate& to,
                           QList<QueryBenchStatement>* ran)
{
    QueryOutcome best;
    for (int run = 0; run <= Runs; ++run) {
        // The answer is set up before the item is triggered, because the condition dialog opens
        // during the trigger. Each pass sets it up anew.
        ui::DialogService::answerDialog<framework::TFrmBaseCond>([from, to](framework::TFrmBaseCond& d) {
            d.DateFrom->setDate(from);
            d.DateTo->setDate(to);
            d.BtConfirm->click();
        });
        QueryOutcome o;
        // Also serves as the sign that `look` ran; it stays null if no query window came up.
        framework::TDescribedQuery* w = nullptr;
        auto look = [&](framework::TDescribedQuery& shown) {
            o = Seen(shown, c.summed);
            ran->clear();
            // The leading statements go in before the rows' own, since TimeStatements takes the
            // last of the list as the one to count and sum.
            if (c.leading) *ran = c.leading(shown);
            ran->append({shown.ADOQueryBill.sql(), shown.ADOQueryBill.params()});
            w = &shown;
        };
        // A modal window is only up while the trigger runs, so `look` has to be handed over
        // beforehand.
        if (c.modal) ui::DialogService::answerDialog<framework::TDescribedQuery>(look);
        QElapsedTimer t;
        t.start();
        main.Item(QString::fromLatin1(c.item))->trigger();
        // Any other window is still open after the trigger returns and is found as the active
        // subwindow.
        if (!c.modal)
            if (auto* shown = dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget()))
                look(*shown);
        if (!w) throw std::runtime_error(std::string(c.item) + " opened no query window");
        o.ms = t.nsecsElapsed() / 1e6;
        if (run > 0 && o.ms < best.ms) best = o;
    }
    return best;
}

void BindAll(sqlite3_stmt* st, const db::Params& params)
{
    for (const auto& [name, value] : params) {
        const int at = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
        // Only doubles are bound as numbers. All other values go in as text, integers too, and a
        // date as in 2024-03-15.
        if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, at, value.toDouble());
            continue;
        }
        const QByteArray text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate).toUtf8()
                                                                   : value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because `text` is gone
        // at the end of this pass of the loop.
        sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

// The same statements with the same values stepped through SQLite's C API; the rows and sums are
// those of the last, as the window shows them.
QueryOutcome TimeStatements(const QString& file, const QList<QueryBenchStatement>& ran, const QStringList& summed)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the books");
    // SQL functions belong to one connection in SQLite, so they must be registered here before a
    // statement that uses them can be prepared.
    db::sqlite::registerFunctions(h);
    // Prepared once, ahead of the clock, so the direct time covers binding and stepping only.
    QList<sqlite3_stmt*> statements;
    for (const QueryBenchStatement& r : ran) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, r.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        statements << st;
    }
    // Needs at least one statement in `ran`; both window timers leave one there.
    sqlite3_stmt* rows = statements.last();
    QList<int> columns;
    for (int i = 0; i < sqlite3_column_count(rows); ++i)
        if (summed.contains(QString::fromUtf8(sqlite3_column_name(rows, i)), Qt::CaseInsensitive)) columns << i;
    QueryOutcome best;
    for (int run = 0; run <= Runs; ++run) {
        QElapsedTimer t;
        t.start();
        QueryOutcome o;
        for (int n = 0; n < statements.size(); ++n) {
            sqlite3_stmt* st = statements[n];
            // SQLite refuses new bindings on a statement that was stepped and not reset.
            sqlite3_reset(st);
            BindAll(st, ran[n].params);
            // Leading statements are stepped to their end too, so their cost counts, but their
            // rows and sums do not. A NULL in a summed column reads as 0.
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (st != rows) continue;
                ++o.rows;
                for (int i : columns) o.sums += sqlite3_column_double(st, i);
            }
        }
        o.ms = t.nsecsElapsed() / 1e6;
        if (run > 0 && o.ms < best.ms) best = o;
    }
    // sqlite3_close refuses to close a connection that still has open statements, so they are
    // finalized first.
    for (sqlite3_stmt* st : statements) sqlite3_finalize(st);
    sqlite3_close(h);
    return best;
}

// Prints the rows, both times and their ratio under `name`; the ratio.
double CompareQueryTimes(const char* name, const QueryOutcome& window, const QueryOutcome& direct, bool sameRows)
{
    // The sums may differ by one percent of the direct sum, or by 0.01 when that sum is below 1.
    // For a direct sum of 50,000 a difference of up to 500 passes.
    if ((sameRows && window.rows != direct.rows) ||
        std::abs(window.sums - direct.sums) > 0.01 * std::max(1.0, std::abs(direct.sums)))
        throw std::runtime_error(std::string(name) + ": the window and the statement disagree");
    const std::string n(name);
    printFigure((n + "_rows").c_str(), double(direct.rows));
    printFigure((n + "_window_ms").c_str(), window.ms);
    printFigure((n + "_statement_ms").c_str(), direct.ms);
    // The floor of 0.001 ms keeps the division from meeting zero. A window time of 12 ms against 4
    // ms gives 3.
    const double ratio = window.ms / std::max(direct.ms, 1e-3);
    printFigure((n + "_ratio").c_str(), ratio);
    return ratio;
}

} // namespace

int RunQueryBench(int argc, char** argv, const QList<QueryBenchCase>& cases)
{
    // Qt picks its platform when QApplication is constructed, so this has to come first. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    const QStringList args = QCoreApplication::arguments();
    const BooksSize size = args.contains(QStringLiteral("--small")) ? BooksSize::Small() : BooksSize::Full();
    BooksOptions options;
    options.UseCache = args.contains(QStringLiteral("--cache"));
    try {
        BenchInstallation installation;
        const BooksFigures books = GenerateBooks(installation, size, options);
        printFigure("goods_bills", double(books.GoodsBills));
        printFigure("lines", double(books.Lines));

        // The last whole month and the first whole year of the books.
        const QDate last = size.FirstDay.addDays(size.Days - 1);
        // The day before the first of the last day's month. Books ending on 2024-12-31 give
        // 2024-11-30, so the final month is passed over even when it is complete.
        const QDate monthEnd = QDate(last.year(), last.month(), 1).addDays(-1);
        const QDate monthStart(monthEnd.year(), monthEnd.month(), 1);
        const QDate yearStart(size.FirstDay.year(), 1, 1);
        const QDate yearEnd(size.FirstDay.year(), 12, 31);

        BenchSession session(installation, monthEnd, true);
        // Declared after the session and the installation, so it is destroyed before them.
        core::TFrmMain main;
        main.MarkSessionStarted();
        ledgers::WireMainWindow(main);
        queries::WireMainWindow(main);
        main.resize(1280, 800);
        main.show();
        // The handler throws, so a box that reaches it ends the bench with exit code 1.
        ui::DialogService::startScript([](const QString& what) {
            throw std::runtime_error("unexpected: " + what.toStdString());
        });
        double ratio = 0;
        for (const QueryBenchCase& c : cases) {
            QList<QueryBenchStatement> ran;
            const QDate from = c.wholeYear ? yearStart : monthStart;
            const QDate to = c.wholeYear ? yearEnd : monthEnd;
            const QueryOutcome window =
                c.path ? TimePath(main, c, from, to, &ran) : TimeQueryItem(main, c, from, to, &ran);
            // A case's own statement replaces whatever the window ran, with the period bound as
            // text. The row counts are then not compared, only the sums.
            if (!c.statement.isEmpty())
                ran = {{c.statement,
                        {{QStringLiteral(":from"), sys::dateToStr(from)}, {QStringLiteral(":to"), sys::dateToStr(to)}}}};
            const QueryOutcome direct = TimeStatements(installation.businessFile(), ran, c.summed);
            ratio = std::max(ratio, CompareQueryTimes(c.name, window, direct, c.statement.isEmpty()));
        }
        ui::DialogService::stopScript();
        printFigure("ratio", ratio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace bench
