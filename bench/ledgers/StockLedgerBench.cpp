// "进销存明细帐" and "进销存汇总帐" over the generated books (two years, about 1,000,000 goods-ledger
// rows). One goods item gets 20,000 movements more in one storage, spread over the two years; its
// ledger over the whole span is built through the window path (the menu item, the goods and the
// storage picked, "查询确定", the grid painted), for that storage and for all storages, against
// the ledger's own statements stepped through SQLite's C API: the opening and closing sums
// (QueryStock1, QueryStock2) and the select of the movements. "进销存汇总帐" opens from its menu
// item on the books' last month (the grid painted with its footers) against its grouped statement
// (StkStockTotal). Each side runs five times after a warming run and keeps its best; both sides
// must agree on the rows and the closing figures. Prints the figures and, last, the largest
// `ratio`. `--small` runs on the test-sized books, `--cache` takes the books from (or leaves them
// in) the shared cache.

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/books/GenerateBooks.h"
#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/PeriodConditionBox.h"
#include "ledgers/stock/StockAtDate.h"
#include "ledgers/stock/uStockDlt.h"
#include "ledgers/stock/uStockTotal.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Query.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr int Runs = 5;
constexpr int BusyMovements = 20000;
// Every cell of the bare side is read, as the window reads it.
volatile long long Touched = 0;

struct Outcome {
    double ms = 1e18;
    qint64 rows = 0;
    double figure = 0; // the closing quantity (ledger) or the footer sums (totals)
};

template <typename Run>
Outcome Best(Run run)
{
    Outcome best;
    for (int n = 0; n <= Runs; ++n) {
        QElapsedTimer t;
        t.start();
        Outcome o = run();
        o.ms = t.nsecsElapsed() / 1e6;
        if (n > 0 && o.ms < best.ms) best = o;
    }
    return best;
}

struct BusyItem {
    QString goods, goodsName, storage, storageName;
};

// The goods item of the first stock row gets BusyMovements receipts and issues in its storage,
// spread over the books' days, and its stock row moves with them (the books stay true).
BusyItem AddBusyItem(db::Connection& c, const bench::BooksSize& size)
{
    BusyItem item;
    {
        db::Statement st(c, QStringLiteral("SELECT s.GoodsId, COALESCE(g.Name, ''), s.StorageNo, COALESCE(t.Name, '') "
                                           "FROM GoodsStock s JOIN Goods g ON g.Id = s.GoodsId "
                                           "JOIN Storage t ON t.Id = s.StorageNo ORDER BY s.Id"));
        if (!st.step()) throw std::runtime_error("the books have no stock row");
        item = {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString()};
    }
    db::Transaction tx(c);
    db::Statement insert(c, QStringLiteral("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, "
                                           "Inprice, InCostSum, InSum, OutQty, OutPrice, OutCostSum, OutSum, Brief, "
                                           "ItemIndex) VALUES (:d, :b, :t, :g, :s, :iq, :ip, :ic, :ic, :oq, :op, :oc, "
                                           ":oc, :r, 1)"));
    double qty = 0, sum = 0;
    for (int i = 0; i < BusyMovements; ++i) {
        const bool in = i % 2 == 0;
        const double q = 1 + i % 7, price = 6.25;
        insert.reset();
        insert.bind(QStringLiteral(":d"), size.FirstDay.addDays(qint64(i) * size.Days / BusyMovements));
        insert.bind(QStringLiteral(":b"), QStringLiteral("%1%2").arg(in ? "JH" : "XS").arg(i, 9, 10, QLatin1Char('0')));
        insert.bind(QStringLiteral(":t"), in ? QStringLiteral("采购入仓") : QStringLiteral("销售出仓"));
        insert.bind(QStringLiteral(":g"), item.goods);
        insert.bind(QStringLiteral(":s"), item.storage);
        insert.bind(QStringLiteral(":iq"), in ? q : 0.0);
        insert.bind(QStringLiteral(":ip"), in ? price : 0.0);
        insert.bind(QStringLiteral(":ic"), in ? q * price : 0.0);
        insert.bind(QStringLiteral(":oq"), in ? 0.0 : q);
        insert.bind(QStringLiteral(":op"), in ? 0.0 : price);
        insert.bind(QStringLiteral(":oc"), in ? 0.0 : q * price);
        insert.bind(QStringLiteral(":r"), QStringLiteral("第%1笔").arg(i + 1));
        insert.execute();
        qty += in ? q : -q;
        sum += in ? q * price : -q * price;
    }
    db::Statement stock(c, QStringLiteral("UPDATE GoodsStock SET Quantity = Quantity + :q, CostSum = CostSum + :s "
                                          "WHERE GoodsId = :g AND StorageNo = :t"));
    stock.bind(QStringLiteral(":q"), qty);
    stock.bind(QStringLiteral(":s"), sum);
    stock.bind(QStringLiteral(":g"), item.goods);
    stock.bind(QStringLiteral(":t"), item.storage);
    stock.execute();
    tx.commit();
    return item;
}

template <typename Window>
Window* ActiveWindow(core::TFrmMain& main)
{
    QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
    auto* w = sub ? dynamic_cast<Window*>(sub->widget()) : nullptr;
    if (!w) throw std::runtime_error("the menu item opened no window");
    return w;
}

void CloseWindows(core::TFrmMain& main)
{
    main.MdiArea->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The ledger as the clerk asks for it: the menu item, the goods item and the storage (empty: all)
// picked, the period typed, "查询确定"; the rows painted.
Outcome LedgerWindow(core::TFrmMain& main, const BusyItem& item, bool oneStorage, const QDate& from, const QDate& to)
{
    Outcome o;
    main.Item(QStringLiteral("NQryStockDlt"))->trigger();
    auto* w = ActiveWindow<ledgers::TFrmStockDlt>(main);
    ledgers::PeriodConditionBox::SetPicked(w->EditGoods, item.goodsName, item.goods);
    if (oneStorage) ledgers::PeriodConditionBox::SetPicked(w->EditStorage, item.storageName, item.storage);
    w->DateFrom->setDate(from);
    w->DateTo->setDate(to);
    w->BtQuery->click();
    w->DBGridEh1->viewport()->repaint();
    o.rows = w->ADOQueryBill.recordCount();
    w->ADOQueryBill.last();
    o.figure = w->ADOQueryBill.fieldByName(QStringLiteral("StkQty")).asFloat();
    CloseWindows(main);
    return o;
}

class Raw {
public:
    explicit Raw(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the books");
        db::sqlite::registerFunctions(m_db);
    }
    ~Raw()
    {
        for (sqlite3_stmt* st : m_statements) sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    sqlite3_stmt* prepare(const QString& sql, const db::Params& params)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_statements.push_back(st);
        for (const auto& [name, value] : params) {
            const int at = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            if (at == 0) continue;
            const QByteArray text = value.typeId() == QMetaType::QDate ? db::dateToSql(value.toDate()).toUtf8()
                                                                       : value.toString().toUtf8();
            sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        return st;
    }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

// A cell read as what it holds: a number as a number, a text as its bytes.
long long Read(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, i);
    case SQLITE_FLOAT:
        return (long long)sqlite3_column_double(st, i);
    case SQLITE_TEXT:
        return (long long)(quintptr)sqlite3_column_text(st, i) + sqlite3_column_bytes(st, i);
    default:
        return 0;
    }
}

// The ledger's statements stepped bare: its opening and closing, and every column of its movements.
Outcome LedgerStatements(Raw& raw, const QString& balanceSql, const BusyItem& item, bool oneStorage,
                         const QDate& from, const QDate& to)
{
    db::Params params = ledgers::StockPeriodParams(from, to);
    params.append({QStringLiteral(":GoodsPara"), item.goods});
    params.append({QStringLiteral(":StoragePara"), item.storage});
    params.append({QStringLiteral(":g"), item.goods});
    params.append({QStringLiteral(":s"), item.storage});
    sqlite3_stmt* balance = raw.prepare(balanceSql, params);
    QString sql = QStringLiteral("SELECT OpType, Dates, BillNo, GoodsId, GoodsName, InQty, InCostSum, OutQty, "
                                 "OutCostSum, InPrice, OutPrice, Brief FROM QueryInOutDlt WHERE GoodsId = :g");
    if (oneStorage) sql += QStringLiteral(" AND StorageNo = :s");
    sql += QStringLiteral(" AND Dates >= :StartDate AND Dates < :AfterEnd ORDER BY Dates, Id");
    sqlite3_stmt* moves = raw.prepare(sql, params);
    return Best([&] {
        Outcome o;
        sqlite3_reset(balance);
        if (sqlite3_step(balance) != SQLITE_ROW) throw std::runtime_error("no opening and closing");
        o.figure = sqlite3_column_double(balance, 2);
        sqlite3_reset(moves);
        while (sqlite3_step(moves) == SQLITE_ROW) {
            ++o.rows;
            for (int i = 0; i < 12; ++i) Touched += Read(moves, i);
        }
        sqlite3_reset(balance); // no read lock held between the runs
        o.rows += 3; // the title, opening and closing rows the window adds
        return o;
    });
}

// "进销存汇总帐" from its menu item: the business month, the goods without any quantity hidden,
// the footers summed.
const QStringList TotalsColumns = {QStringLiteral("FirstQty"), QStringLiteral("InQty"), QStringLiteral("OutQty"),
                                   QStringLiteral("StkQty")};

Outcome TotalsWindow(core::TFrmMain& main)
{
    Outcome o;
    main.Item(QStringLiteral("NQryStockTotal"))->trigger();
    auto* w = ActiveWindow<ledgers::TFrmStockTotal>(main);
    w->DBGridEh1->viewport()->repaint();
    o.rows = w->ADOQueryBill.recordCount();
    qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
    for (int i = 0; i < columns->Count(); ++i)
        if (TotalsColumns.contains(columns->GetColumn(i)->FieldName(), Qt::CaseInsensitive))
            o.figure += w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i)).toDouble();
    CloseWindows(main);
    return o;
}

// The grouped statement stepped bare; the rows with any quantity counted as the window shows them.
Outcome TotalsStatement(Raw& raw, const QString& sql, const QDate& from, const QDate& to)
{
    sqlite3_stmt* st = raw.prepare(sql, ledgers::StockTotalParams(QString(), from, to));
    QList<int> columns;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        if (TotalsColumns.contains(QString::fromUtf8(sqlite3_column_name(st, i)), Qt::CaseInsensitive)) columns << i;
    return Best([&] {
        Outcome o;
        sqlite3_reset(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            double any = 0;
            for (int i : columns) {
                const double v = sqlite3_column_double(st, i);
                o.figure += v;
                any = std::max(any, std::abs(v));
            }
            if (any != 0) ++o.rows;
        }
        sqlite3_reset(st);
        return o;
    });
}

double Compare(const char* name, const Outcome& window, const Outcome& direct)
{
    if (window.rows != direct.rows || std::abs(window.figure - direct.figure) > 0.01 * std::max(1.0, std::abs(direct.figure)))
        throw std::runtime_error(std::string(name) + ": the window and the statements disagree");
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
    const bench::BooksSize size =
        args.contains(QStringLiteral("--small")) ? bench::BooksSize::Small() : bench::BooksSize::Full();
    bench::BooksOptions options;
    options.UseCache = args.contains(QStringLiteral("--cache"));
    try {
        bench::BenchInstallation installation;
        const bench::BooksFigures books = bench::GenerateBooks(installation, size, options);
        bench::printFigure("goods_ledger_rows", double(books.GoodsLedgerRows));
        BusyItem item;
        {
            auto connection = installation.openBusiness();
            item = AddBusyItem(*connection, size);
        }
        const QDate first = size.FirstDay, last = size.FirstDay.addDays(size.Days - 1);
        const QDate monthEnd = QDate(last.year(), last.month(), 1).addDays(-1);
        const QDate monthStart(monthEnd.year(), monthEnd.month(), 1);

        bench::BenchSession session(installation, monthEnd, true);
        core::TFrmMain main;
        main.MarkSessionStarted();
        ledgers::WireMainWindow(main);
        main.resize(1280, 800);
        main.show();
        ui::DialogService::startScript([](const QString& what) {
            throw std::runtime_error("unexpected: " + what.toStdString());
        });
        Raw raw(installation.businessFile());
        db::Connection& c = session.connection();
        double ratio = 0;
        for (const bool one : {true, false}) {
            const Outcome window = Best([&] { return LedgerWindow(main, item, one, first, last); });
            const QString balance =
                db::Query::savedQuerySql(c, one ? QStringLiteral("QueryStock1") : QStringLiteral("QueryStock2"));
            const Outcome direct = LedgerStatements(raw, balance, item, one, first, last);
            ratio = std::max(ratio, Compare(one ? "ledger_one_storage" : "ledger_all_storages", window, direct));
        }
        const Outcome window = Best([&] { return TotalsWindow(main); });
        const Outcome direct =
            TotalsStatement(raw, db::Query::savedQuerySql(c, ledgers::StockTotalQuery(QString())), monthStart, monthEnd);
        ratio = std::max(ratio, Compare("totals_month", window, direct));
        ui::DialogService::stopScript();
        bench::printFigure("ratio", ratio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
