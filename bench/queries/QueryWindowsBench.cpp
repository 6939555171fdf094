// The purchase and sales query windows over the generated books (two years, 200,000 goods
// bills): "商品进货明细" for a month and "商品进货汇总" for a year; "商品销售明细" and "商品销售汇总"
// for a month, "客户销售毛利" and "商品销售排行榜" (a modal window) for a year. Each is opened
// through the window path a clerk takes (the menu item, the condition dialog confirmed, the
// condition, the statements, the record set, the grid painted with its footer sums), and in the
// same run the very statements the window ran, with their values, are stepped through SQLite's C
// API on a connection of its own, summing the columns the window's footers sum. Each side runs
// five times after a first run that warms the page cache, and keeps its best. Prints both times,
// their ratios and, last, the largest ratio. `--small` runs on the test-sized books, `--cache`
// takes the books from (or leaves them in) the shared cache.

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/books/GenerateBooks.h"
#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "ledgers/LedgersMenu.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Functions.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "queries/QueriesMenu.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/sales/SalesRanking.h"
#include "queries/sales/uOutConddlt.h"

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

namespace {

constexpr int Runs = 5;

struct Outcome {
    double ms = 1e18;
    qint64 rows = 0;
    double sums = 0; // of every summed column, to compare both sides
};

// One statement the window ran, with its values.
struct Ran {
    QString sql;
    db::Params params;
};

// What a window run leaves for the statement side: its statements and the columns its footers sum.
struct Window {
    QList<Ran> statements;
    QStringList summed;
};

// The window's rows as the grid shows them: the footer sums of its columns.
Outcome seen(framework::TDescribedQuery& w, Window* window)
{
    w.DBGridEh1->viewport()->repaint();
    Outcome o;
    o.rows = w.ADOQueryBill.isActive() ? w.ADOQueryBill.recordCount() : 0;
    window->summed.clear();
    qv::TDBGridColumnsEh* columns = w.DBGridEh1->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        qv::TColumnEh* c = columns->GetColumn(i);
        if (c->Footer()->ValueType() != qv::TFooterValueType::fvtSum) continue;
        window->summed << c->FieldName();
        o.sums += w.DBGridEh1->GetFooterValue(0, c).toDouble();
    }
    window->statements.append({w.ADOQueryBill.sql(), w.ADOQueryBill.params()});
    return o;
}

// The window path: the item pressed, its dialog answered with the period and confirmed, the rows
// shown in the grid with their footers; a modal window is looked at while it is open.
template <typename Dialog>
Outcome throughWindow(core::TFrmMain& main, const char* item, const QDate& from, const QDate& to, bool modal,
                      const std::function<QList<Ran>(framework::TDescribedQuery&)>& before, Window* window)
{
    Outcome best;
    for (int run = 0; run <= Runs; ++run) {
        ui::DialogService::answerDialog<Dialog>([from, to](Dialog& d) {
            d.DateFrom->setDate(from);
            d.DateTo->setDate(to);
            d.BtConfirm->click();
        });
        Outcome o;
        Window w;
        if (modal)
            ui::DialogService::answerDialog<framework::TDescribedQuery>([&](framework::TDescribedQuery& shown) {
                if (before) w.statements = before(shown);
                o = seen(shown, &w);
            });
        QElapsedTimer t;
        t.start();
        main.Item(QString::fromLatin1(item))->trigger();
        if (!modal) {
            auto* shown = dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget());
            if (!shown) throw std::runtime_error(std::string(item) + ": no window");
            o = seen(*shown, &w);
        }
        o.ms = t.nsecsElapsed() / 1e6;
        if (run > 0 && o.ms < best.ms) {
            best = o;
            *window = w;
        }
    }
    return best;
}

void bindAll(sqlite3_stmt* st, const db::Params& params)
{
    for (const auto& [name, value] : params) {
        const int at = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
        if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, at, value.toDouble());
            continue;
        }
        const QByteArray text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate).toUtf8()
                                                                   : value.toString().toUtf8();
        sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

// The same statements with the same values stepped through SQLite's C API; the rows and sums are
// those of the last statement, as the window shows them.
Outcome raw(const QString& file, const Window& window)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the books");
    db::registerFunctions(h);
    QList<sqlite3_stmt*> statements;
    for (const Ran& r : window.statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, r.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        statements << st;
    }
    QList<int> summed;
    sqlite3_stmt* last = statements.last();
    for (int i = 0; i < sqlite3_column_count(last); ++i)
        if (window.summed.contains(QString::fromUtf8(sqlite3_column_name(last, i)), Qt::CaseInsensitive)) summed << i;
    Outcome best;
    for (int run = 0; run <= Runs; ++run) {
        QElapsedTimer t;
        t.start();
        Outcome o;
        for (int n = 0; n < statements.size(); ++n) {
            sqlite3_stmt* st = statements[n];
            sqlite3_reset(st);
            bindAll(st, window.statements[n].params);
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (st != last) continue;
                ++o.rows;
                for (int i : summed) o.sums += sqlite3_column_double(st, i);
            }
        }
        o.ms = t.nsecsElapsed() / 1e6;
        if (run > 0 && o.ms < best.ms) best = o;
    }
    for (sqlite3_stmt* st : statements) sqlite3_finalize(st);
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

// The ranking reads the period's totals before its rows: the statement side steps both.
QList<Ran> rankingTotals(framework::TDescribedQuery& w)
{
    Ran r;
    r.sql = queries::SalesTotalsStatement(w.WhereText, &r.params);
    return {r};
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

        const struct {
            const char* name;
            const char* item;
            bool sales;
            bool year;
            bool modal;
        } windows[] = {
            {"lines_month", "NQryInGoodsDlt", false, false, false},
            {"goods_year", "NQryInGoods", false, true, false},
            {"sales_lines_month", "NQryOutGoodsDlt", true, false, false},
            {"sales_goods_month", "NQryOutGoods", true, false, false},
            {"client_gain_year", "NOutClientGain", true, true, false},
            {"goods_ranking_year", "NOutGoodsList", true, true, true},
        };
        double ratio = 0;
        for (const auto& w : windows) {
            const QDate from = w.year ? yearStart : monthStart;
            const QDate to = w.year ? yearEnd : monthEnd;
            Window ran;
            const Outcome shown =
                w.sales ? throughWindow<queries::TFrmOutCondDlt>(main, w.item, from, to, w.modal,
                                                                 w.modal ? rankingTotals : nullptr, &ran)
                        : throughWindow<queries::TFrmInCondDlt>(main, w.item, from, to, w.modal, nullptr, &ran);
            ratio = std::max(ratio, compare(w.name, shown, raw(installation.businessFile(), ran)));
        }
        ui::DialogService::stopScript();
        bench::printFigure("ratio", ratio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
