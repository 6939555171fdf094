// Opens a record set over 100,000 goods-ledger rows (what every ledger query and bill browser
// does) and reads the same rows into memory through SQLite's C API, each value as a QVariant of
// its stored type; prints the best of three runs of both and their ratio.

#include "bench/support/BenchInstallation.h"
#include "platform/db/Query.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Runs = 3;
const char* const Select = "SELECT * FROM GsInOutDlt";

// Fills the table through SQLite's C API on the connection's own handle, so the inserts belong to
// the transaction opened here. None of this is timed.
void fill(db::Connection& c)
{
    db::Transaction tx(c);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.handle(),
                       "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InCostSum, "
                       "InSum, OutQty, OutPrice, OutCostSum, OutSum, Brief, ItemIndex, Client, ClientName, Clerk, "
                       "ClerkName) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
                       "?17, ?18, ?19)",
                       -1, &s, nullptr);
    // Captures the statement pointer by value, so it has to be defined after the prepare call has
    // set it. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is gone when
    // the lambda returns.
    auto text = [s](int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < Rows; ++i) {
        // Two rows in three are incoming; rows 0, 3, 6 and so on are outgoing.
        const bool in = i % 3 != 0;
        const double qty = i % 17 + 1;
        // sqlite3_reset keeps the bound values. Without this call, row 1, which is incoming, would
        // still carry the outgoing amounts of row 0.
        sqlite3_clear_bindings(s);
        text(1, QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")));
        // Twenty rows in a row share a bill, numbered within it by the item index: row 45 is item
        // 6 of JH24010000002.
        text(2, QStringLiteral("JH2401%1").arg(i / 20, 7, 10, QLatin1Char('0')));
        text(3, in ? QStringLiteral("进货入仓") : QStringLiteral("销售出仓"));
        text(4, QStringLiteral("G%1").arg(i % 500, 3, 10, QLatin1Char('0')));
        text(5, QStringLiteral("01"));
        // Parameter 6 starts the four In columns and 10 the four Out columns, each in the order
        // quantity, price, cost, sum. Row 4 is incoming with quantity 5, so 6 to 9 get 5, 2.5,
        // 12.5 and 15.5, while 10 to 13 stay NULL.
        const int side = in ? 6 : 10;
        sqlite3_bind_double(s, side, qty);
        sqlite3_bind_double(s, side + 1, 2.5);
        sqlite3_bind_double(s, side + 2, qty * 2.5);
        sqlite3_bind_double(s, side + 3, qty * 3.1);
        text(14, QStringLiteral("从【某某商贸有限公司】进货【商品%1】仓库:总仓:张三:").arg(i % 500));
        sqlite3_bind_int(s, 15, i % 20 + 1);
        text(16, QStringLiteral("C%1").arg(i % 40));
        text(17, QStringLiteral("某某商贸有限公司"));
        text(18, QStringLiteral("E01"));
        text(19, QStringLiteral("张三"));
        // The result is not looked at here; a row that did not go in shows up when main compares
        // the counts with Rows.
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    tx.commit();
}

qint64 openRecordSet(db::Connection& c, int* count)
{
    QElapsedTimer t;
    t.start();
    db::Query q(&c);
    q.setSql(QString::fromLatin1(Select));
    q.open();
    // The time is taken before the count is asked for and before the query is destroyed, so
    // neither is included.
    const qint64 ns = t.nsecsElapsed();
    *count = q.recordCount();
    return ns;
}

// The baseline for openRecordSet: it runs the same SELECT and keeps each value in memory, but
// without the record set's own work.
qint64 readRaw(db::Connection& c, int* count)
{
    QElapsedTimer t;
    t.start();
    std::vector<QVector<QVariant>> rows;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.handle(), Select, -1, &s, nullptr);
    const int n = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QVector<QVariant> r(n);
        for (int i = 0; i < n; ++i) {
            // SQLite stores a type with each value, not just with the column, so it is asked for
            // every cell. NULLs, such as the unused In or Out side, take the default branch and
            // leave an invalid QVariant.
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                r[i] = QVariant(qlonglong(sqlite3_column_int64(s, i)));
                break;
            case SQLITE_FLOAT:
                r[i] = QVariant(sqlite3_column_double(s, i));
                break;
            case SQLITE_TEXT:
                // The text pointer is valid only until the statement moves on, so the conversion
                // to QString also makes the lasting copy.
                r[i] = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                  sqlite3_column_bytes(s, i)));
                break;
            default:
                break;
            }
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    // Read while rows still holds everything, so freeing the memory is not timed.
    const qint64 ns = t.nsecsElapsed();
    *count = int(rows.size());
    return ns;
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    bench::BenchInstallation inst;
    auto db = inst.openBusiness();
    fill(*db);
    // -1 means that no run has been timed yet, so the first result is taken as it is.
    qint64 bestQuery = -1, bestRaw = -1;
    int queryRows = 0, rawRows = 0;
    for (int run = 0; run < Runs; ++run) {
        // The two readers take turns, and keeping the best time of each stops one slow run, such
        // as a first one with cold caches, from deciding the ratio.
        const qint64 r = readRaw(*db, &rawRows);
        const qint64 q = openRecordSet(*db, &queryRows);
        if (bestRaw < 0 || r < bestRaw) bestRaw = r;
        if (bestQuery < 0 || q < bestQuery) bestQuery = q;
    }
    // Times are printed only if both readers saw every row, as otherwise they would stand for
    // different amounts of work.
    if (queryRows != Rows || rawRows != Rows) {
        std::fprintf(stderr, "read %d and %d rows, expected %d\n", queryRows, rawRows, Rows);
        return 1;
    }
    bench::printFigure("recordset_open_ms", bestQuery / 1e6);
    bench::printFigure("raw_read_ms", bestRaw / 1e6);
    // A ratio of 2 means that opening the record set takes twice as long as the plain read.
    bench::printFigure("ratio", double(bestQuery) / double(bestRaw));
    return 0;
}
