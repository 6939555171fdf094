// "按时间顺序重新修复成本价" on a goods item with a long ledger: one item in one storage with an
// opening and 100,000, then 1,000,000 goods-ledger rows (purchases, sales and sales returns, each
// with its bill line), written through prepared statements of SQLite's C API. Each set is
// repaired by RepairCostInDateOrder (the replay stepping one statement and writing through
// prepared ones, in one transaction) and, in the same run, by the same reads and updates as bare
// prepared statements in one transaction. Prints the time, rows/s and the peak resident memory of
// each repair (it must not grow with the rows) and, last, `ratio` of the large set's times.
// Goal: the large set under 60 s.

#include "bench/support/BenchInstallation.h"
#include "bench/support/RawSqlite.h"
#include "core/uFunction.h"
#include "ledgers/stock/CostRepair.h"
#include "platform/db/Functions.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

const char* const Goods = "G1";
const char* const Storage = "S1";

// The row's kind by its place: four purchases, five sales and a sales return in every ten.
enum class Kind { Purchase, Sale, SalesReturn };
Kind KindAt(qint64 row)
{
    const int r = int(row % 10);
    return r < 4 ? Kind::Purchase : r < 9 ? Kind::Sale : Kind::SalesReturn;
}

// The set: the stock row, the opening and `rows` ledger rows over two years with their lines.
void WriteLedger(const QString& file, qint64 rows)
{
    sqlite3* h = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &h) != SQLITE_OK) throw std::runtime_error("cannot open the set");
    {
        bench::RawSqlite raw(h);
        raw.exec("BEGIN");
        raw.exec("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, LastInPrice) "
                 "VALUES ('G1', 'S1', 0, 0, 0, 5)");
        raw.exec("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Price, Sums) VALUES ('G1', 'S1', 1000, 5, 5000)");
        sqlite3_stmt* ledger = raw.prepare(
            "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InCostSum, InSum, "
            "OutQty, OutPrice, OutCostSum, OutSum, ItemIndex) VALUES (?1, ?2, ?3, 'G1', 'S1', ?4, ?5, ?6, ?6, ?7, "
            "?8, ?9, ?9, 1)");
        sqlite3_stmt* in = raw.prepare("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, "
                                       "Price, Sums) VALUES (?1, 1, 'G1', 'S1', ?2, ?3, ?4)");
        sqlite3_stmt* out = raw.prepare("INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, "
                                        "Price, Sums, CostPrice, CostSum) VALUES (?1, 1, 'G1', 'S1', ?2, 9, ?3, 5, ?4)");
        sqlite3_stmt* back = raw.prepare("INSERT INTO DetailGsOutT (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, "
                                         "Price, Sums, CostPrice, CostSum) VALUES (?1, 1, 'G1', 'S1', ?2, 9, ?3, 5, ?4)");
        const QDate first(2024, 1, 1);
        for (qint64 i = 0; i < rows; ++i) {
            const Kind kind = KindAt(i);
            const QByteArray date = first.addDays(i * 730 / rows).toString(Qt::ISODate).toUtf8();
            const char* prefix = kind == Kind::Purchase ? "JH" : kind == Kind::Sale ? "XS" : "XT";
            const QByteArray billNo = QByteArray(prefix) + QByteArray::number(i).rightJustified(11, '0');
            const double qty = kind == Kind::Purchase ? 10 + i % 7 : kind == Kind::Sale ? 5 + i % 5 : 2;
            const double price = kind == Kind::Purchase ? 4.5 + (i % 11) * 0.125 : 5;
            const double amount = qty * price;
            sqlite3_bind_text(ledger, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ledger, 2, billNo.constData(), -1, SQLITE_TRANSIENT);
            if (kind == Kind::Purchase) {
                bench::RawSqlite::text(ledger, 3, QStringLiteral("采购入仓"));
                sqlite3_bind_double(ledger, 4, qty);
                sqlite3_bind_double(ledger, 5, price);
                sqlite3_bind_double(ledger, 6, amount);
                for (int c : {7, 8, 9}) sqlite3_bind_double(ledger, c, 0);
                sqlite3_bind_text(in, 1, billNo.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(in, 2, qty);
                sqlite3_bind_double(in, 3, price);
                sqlite3_bind_double(in, 4, amount);
                raw.run(in);
            } else {
                // A sales return stands on the out side with a negative quantity, as it is posted.
                const double sign = kind == Kind::Sale ? 1 : -1;
                bench::RawSqlite::text(ledger, 3, kind == Kind::Sale ? QStringLiteral("销售出仓") : QStringLiteral("销售退货"));
                for (int c : {4, 5, 6}) sqlite3_bind_double(ledger, c, 0);
                sqlite3_bind_double(ledger, 7, sign * qty);
                sqlite3_bind_double(ledger, 8, price);
                sqlite3_bind_double(ledger, 9, sign * amount);
                sqlite3_stmt* line = kind == Kind::Sale ? out : back;
                sqlite3_bind_text(line, 1, billNo.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(line, 2, qty);
                sqlite3_bind_double(line, 3, qty * 9);
                sqlite3_bind_double(line, 4, amount);
                raw.run(line);
            }
            raw.run(ledger);
        }
        raw.exec("COMMIT");
    }
    sqlite3_close(h);
}

// The process's peak resident set, in MB, since the last reset.
double PeakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The same reads and updates as the repair, bare: one transaction with the write lock, the stock
// row and the opening read, the rows stepped by Dates and Id, each line and ledger row updated
// with its cost before the next row is read, the stock row written last.
void BareRepair(const QString& file)
{
    sqlite3* h = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &h) != SQLITE_OK) throw std::runtime_error("cannot open the set");
    {
        bench::RawSqlite raw(h);
        raw.exec("PRAGMA journal_mode=DELETE");
        raw.exec("PRAGMA synchronous=FULL");
        raw.exec("PRAGMA cache_size=-32000");
        raw.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* stockRow = raw.prepare("SELECT Id, COALESCE(LastInPrice, 0) FROM GoodsStock "
                                             "WHERE GoodsId = 'G1' AND StorageNo = 'S1' ORDER BY Id");
        if (sqlite3_step(stockRow) != SQLITE_ROW) raw.fail("no stock row");
        const qint64 stockId = sqlite3_column_int64(stockRow, 0);
        sqlite3_stmt* opening = raw.prepare("SELECT COALESCE(Quantity, 0), COALESCE(Price, 0), COALESCE(Sums, 0) "
                                            "FROM FirstStock WHERE GoodsId = 'G1' AND StorageNo = 'S1' ORDER BY Id");
        long double qty = 0, price = 0, costSum = 0;
        if (sqlite3_step(opening) == SQLITE_ROW) {
            qty = sqlite3_column_double(opening, 0);
            price = sqlite3_column_double(opening, 1);
            costSum = sqlite3_column_double(opening, 2);
        }
        sqlite3_stmt* rows = raw.prepare(
            "SELECT Id, OpType, BillNo, ItemIndex, COALESCE(InQty, 0), COALESCE(Inprice, 0), COALESCE(InCostSum, 0), "
            "COALESCE(OutQty, 0), COALESCE(OutPrice, 0), COALESCE(OutCostSum, 0) FROM GsInOutDlt "
            "WHERE GoodsId = 'G1' AND StorageNo = 'S1' ORDER BY Dates, Id");
        sqlite3_stmt* sale = raw.prepare("UPDATE DetailGsO SET CostSum = ?, CostPrice = ? WHERE BillNo = ? AND "
                                         "ItemIndex = ? AND GoodsId = ?");
        sqlite3_stmt* back = raw.prepare("UPDATE DetailGsOutT SET CostSum = ?, CostPrice = ? WHERE BillNo = ? AND "
                                         "ItemIndex = ? AND GoodsId = ?");
        sqlite3_stmt* outSide = raw.prepare("UPDATE GsInOutDlt SET OutCostSum = ?, OutPrice = ? WHERE Id = ?");
        auto amount = [](long double x) { return (long double)core::RoundHalfAway(2, double(x)); };
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QString opType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            const long double moved = (long double)sqlite3_column_double(rows, 4) - sqlite3_column_double(rows, 7);
            if (opType == QStringLiteral("采购入仓")) {
                qty += moved;
                costSum += (long double)sqlite3_column_double(rows, 6) - sqlite3_column_double(rows, 9);
                price = qty != 0 ? (long double)core::RoundHalfAway(4, double(costSum / qty)) : sqlite3_column_double(rows, 5);
                continue;
            }
            const bool isReturn = opType == QStringLiteral("销售退货");
            const long double issued = -moved;
            const long double a = issued == qty ? costSum : amount(issued * price);
            sqlite3_stmt* line = isReturn ? back : sale;
            sqlite3_bind_double(line, 1, double(isReturn ? -a : a));
            sqlite3_bind_double(line, 2, double(price));
            sqlite3_bind_text(line, 3, reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(line, 4, sqlite3_column_int64(rows, 3));
            sqlite3_bind_text(line, 5, Goods, -1, SQLITE_STATIC);
            raw.run(line);
            sqlite3_bind_double(outSide, 1, double(a));
            sqlite3_bind_double(outSide, 2, double(price));
            sqlite3_bind_int64(outSide, 3, sqlite3_column_int64(rows, 0));
            raw.run(outSide);
            qty -= issued;
            costSum -= amount(issued * price);
            if (qty == 0) costSum = 0;
        }
        sqlite3_stmt* stock = raw.prepare("UPDATE GoodsStock SET Quantity = ?, CostPrice = ?, CostSum = ? WHERE Id = ?");
        sqlite3_bind_double(stock, 1, double(qty));
        sqlite3_bind_double(stock, 2, qty != 0 ? double(costSum / qty) : 0);
        sqlite3_bind_double(stock, 3, double(costSum));
        sqlite3_bind_int64(stock, 4, stockId);
        raw.run(stock);
        raw.exec("COMMIT");
    }
    sqlite3_close(h);
}

struct Figures {
    double seconds = 0, bareSeconds = 0, peakMb = 0;
};

Figures RepairSet(qint64 rows)
{
    bench::BenchInstallation installation;
    WriteLedger(installation.businessFile(), rows);
    Figures f;
    {
        auto connection = installation.openBusiness();
        ResetPeak();
        const double before = PeakMb();
        QElapsedTimer t;
        t.start();
        if (ledgers::RepairCostInDateOrder(*connection, QString::fromLatin1(Goods), QString::fromLatin1(Storage), 4, 2) !=
            ledgers::CostRepairResult::Repaired)
            throw std::runtime_error("the repair did not run");
        f.seconds = t.nsecsElapsed() / 1e9;
        f.peakMb = PeakMb() - before;
    }
    QElapsedTimer t;
    t.start();
    BareRepair(installation.businessFile());
    f.bareSeconds = t.nsecsElapsed() / 1e9;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    try {
        double ratio = 0;
        for (const qint64 rows : {qint64(100000), qint64(1000000)}) {
            const Figures f = RepairSet(rows);
            const std::string n = rows == 100000 ? "rows_100k" : "rows_1m";
            bench::printFigure((n + "_seconds").c_str(), f.seconds);
            bench::printFigure((n + "_rows_per_second").c_str(), double(rows) / std::max(f.seconds, 1e-9));
            bench::printFigure((n + "_peak_memory_mb").c_str(), f.peakMb);
            bench::printFigure((n + "_bare_seconds").c_str(), f.bareSeconds);
            ratio = f.seconds / std::max(f.bareSeconds, 1e-9);
        }
        bench::printFigure("ratio", ratio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
