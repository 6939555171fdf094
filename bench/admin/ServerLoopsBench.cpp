// The heaviest loops over every row of a table, on the generated books kept as a file (SQLite)
// and on the same books on the PostgreSQL server that libpq's PGHOST, PGPORT and PGUSER name:
// "数据修复"'s stock rebuild (admin::RebuildGoodsStock over every stock row, the opening stock
// and the goods ledger) and the regeneration of the search codes (admin::GenerateSearchCodes of
// every goods item and partner, their codes cleared first). Each runs three times on each engine;
// prints the median seconds, the write statements each sent and, last, `ratio`: the server's
// time over SQLite's for both loops together. `--small` takes the test-sized books.

#include "admin/AccountSettings.h"
#include "admin/StockRepair.h"
#include "bench/support/BenchInstallation.h"
#include "bench/support/books/GenerateBooks.h"
#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Server.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// What the two loops read and write.
const char* const Tables[] = {"Goods", "Client", "FirstStock", "GsInOutDlt", "GoodsStock"};

// One value in the text form of COPY.
void appendCopyValue(QByteArray& out, sqlite3_stmt* st, int column)
{
    // NULL is written as a bare \N. A text holding the same two characters cannot be mistaken for
    // it, because its backslash is doubled below.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        out += "\\N";
        return;
    case SQLITE_INTEGER:
        out += QByteArray::number(sqlite3_column_int64(st, column));
        return;
    case SQLITE_FLOAT:
        // The shortest form that reads back as the same double, so both engines start from equal
        // numbers.
        out += QByteArray::number(sqlite3_column_double(st, column), 'g', QLocale::FloatingPointShortest);
        return;
    default:
        break;
    }
    // The text is fetched before its length: sqlite3_column_bytes then counts the UTF-8 bytes of
    // that text.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    // Tab separates columns and newline ends a row in COPY, so inside a value they are escaped: a,
    // tab, b goes out as the four characters a\tb.
    for (int i = 0, n = sqlite3_column_bytes(st, column); i < n; ++i) {
        switch (p[i]) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += p[i];
        }
    }
}

// The tables' rows from the file set into the (empty) tables of the server set, by COPY.
void copyToServer(sqlite3* from, const QString& database)
{
    // The values array keeps only a pointer into this one, so it must live until the connection is
    // made.
    const QByteArray name = database.toUtf8();
    const char* keys[] = {"dbname", nullptr};
    const char* values[] = {name.constData(), nullptr};
    PGconn* to = PQconnectdbParams(keys, values, 0);
    if (PQstatus(to) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(to));
    // COPY ... FROM STDIN answers PGRES_COPY_IN rather than PGRES_COMMAND_OK, so both count as
    // success. The error text belongs to the connection and survives PQclear.
    auto run = [&](const QByteArray& sql) {
        PGresult* r = PQexec(to, sql.constData());
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_COPY_IN)
            throw std::runtime_error(sql.toStdString() + ": " + PQerrorMessage(to));
    };
    for (const char* table : Tables) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(from, (QByteArray("SELECT * FROM ") + table).constData(), -1, &st, nullptr);
        QByteArrayList columns;
        // COPY names the columns, so the values are matched by name and the server table may order
        // its columns differently.
        for (int c = 0; c < sqlite3_column_count(st); ++c) columns << QByteArray(sqlite3_column_name(st, c)).toLower();
        run(QByteArray("DELETE FROM ") + table);
        run(QByteArray("COPY ") + table + " (" + columns.join(", ") + ") FROM STDIN");
        QByteArray chunk;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns.size(); ++c) {
                if (c) chunk += '\t';
                appendCopyValue(chunk, st, c);
            }
            chunk += '\n';
            // Rows are sent once more than 1 MiB (1,048,576 bytes) has gathered, which keeps a
            // large table from being held in memory whole; the remainder follows after the loop.
            if (chunk.size() > (1 << 20)) {
                PQputCopyData(to, chunk.constData(), int(chunk.size()));
                chunk.clear();
            }
        }
        sqlite3_finalize(st);
        if (!chunk.isEmpty()) PQputCopyData(to, chunk.constData(), int(chunk.size()));
        PQputCopyEnd(to, nullptr);
        // Whether the server accepted the rows is known only from the result after the end marker;
        // a rejected value shows up here.
        PGresult* r = PQgetResult(to);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) throw std::runtime_error(std::string("COPY ") + table + ": " + PQerrorMessage(to));
        // Gives the query planner statistics of the rows just loaded, so the timed loops do not
        // depend on figures from before the copy.
        run(QByteArray("ANALYZE ") + table);
    }
    PQfinish(to);
}

// Seconds are medians of the three runs; the statement counts are overwritten by each run, so the
// last one's remain.
struct Figures {
    double repairSeconds = 0;
    int repairStatements = 0;
    double codesSeconds = 0;
    int codesStatements = 0;
};

// Takes a copy because it sorts. Of three values it returns index 1, the middle one; the list must
// not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures runLoops(db::Connection& c)
{
    Figures f;
    std::vector<double> repair, codes;
    for (int run = 0; run < 3; ++run) {
        // The counter is cleared before each timed part, so it holds that part's statements alone.
        db::faults::reset();
        QElapsedTimer clock;
        clock.start();
        admin::RebuildGoodsStock(c, 2);
        repair.push_back(double(clock.nsecsElapsed()) / 1e9);
        f.repairStatements = db::faults::writeStatementsSeen();

        // Codes left by the previous run are cleared so that each run has the same work. This
        // happens before the reset and the restarted clock, so it is in neither the count nor the
        // time.
        c.execute(QStringLiteral("UPDATE Goods SET PY = NULL, WBH = NULL, WB = NULL"));
        c.execute(QStringLiteral("UPDATE Client SET PY = NULL, WBH = NULL, WB = NULL"));
        db::faults::reset();
        clock.restart();
        admin::GenerateSearchCodes(c, admin::SearchCodeTable::Goods);
        admin::GenerateSearchCodes(c, admin::SearchCodeTable::Client);
        codes.push_back(double(clock.nsecsElapsed()) / 1e9);
        f.codesStatements = db::faults::writeStatementsSeen();
    }
    f.repairSeconds = median(repair);
    f.codesSeconds = median(codes);
    return f;
}

// Every stock row and every code, to show that both engines ended with the same rows.
QString digest(db::Connection& c)
{
    // The ORDER BY fixes the row order on both engines. The two hashes are compared within one
    // process, so their value need not be stable between program runs.
    QStringList out;
    for (const char* sql : {"SELECT Id, Quantity, CostSum, CostPrice FROM GoodsStock ORDER BY Id",
                            "SELECT AutoId, PY, WBH, WB FROM Goods ORDER BY AutoId",
                            "SELECT AutoId, PY, WBH, WB FROM Client ORDER BY AutoId"}) {
        db::Statement st(c, QString::fromLatin1(sql));
        while (st.step()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i) row << st.value(i).toString();
            out << row.join(u'|');
        }
    }
    return QString::number(qHash(out.join(u'\n')), 16);
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bench::BooksSize size = args.contains(QStringLiteral("--small")) ? bench::BooksSize::Small() : bench::BooksSize::Full();
    try {
        core::Session().ProgramPath = QStringLiteral(VELMO_STAGE_DIR "/"); // the input methods' dictionary
        db::setServer({});
        bench::BenchInstallation file;
        bench::BooksOptions options;
        options.UseCache = true;
        // Only the file set is generated; the server set receives a copy of its rows, so both
        // engines begin with the same data.
        bench::GenerateBooks(file, size, options);
        bench::BenchInstallation server(
            core::serverTemplateDatabase(QStringLiteral(VELMO_STAGE_DIR "/") + core::ServerTemplateScript));
        {
            // A separate read-only handle does the copying and is closed before the timed loops
            // write to the file.
            sqlite3* h = nullptr;
            if (sqlite3_open_v2(file.businessFile().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                throw std::runtime_error("cannot read the books");
            copyToServer(h, db::serverDatabase(server.businessFile()));
            sqlite3_close(h);
        }
        auto onFile = file.openBusiness();
        auto onServer = server.openBusiness();
        const qint64 stockRows = onFile->scalar(QStringLiteral("SELECT count(*) FROM GoodsStock")).toLongLong();
        const qint64 codeRows = onFile->scalar(QStringLiteral("SELECT count(*) FROM Goods")).toLongLong()
                                + onFile->scalar(QStringLiteral("SELECT count(*) FROM Client")).toLongLong();
        const Figures f = runLoops(*onFile);
        const Figures s = runLoops(*onServer);
        // Taken after all timing, so reading the tables adds to neither engine's time.
        const bool same = digest(*onFile) == digest(*onServer);
        bench::printFigure("stock_rows", double(stockRows));
        bench::printFigure("code_rows", double(codeRows));
        bench::printFigure("engines_agree", same ? 1 : 0);
        bench::printFigure("stock_repair_statements", f.repairStatements);
        bench::printFigure("search_codes_statements", f.codesStatements);
        bench::printFigure("sqlite_stock_repair_seconds", f.repairSeconds);
        bench::printFigure("server_stock_repair_seconds", s.repairSeconds);
        bench::printFigure("sqlite_search_codes_seconds", f.codesSeconds);
        bench::printFigure("server_search_codes_seconds", s.codesSeconds);
        bench::printFigure("stock_repair_ratio", s.repairSeconds / f.repairSeconds);
        bench::printFigure("search_codes_ratio", s.codesSeconds / f.codesSeconds);
        // Adds the times before dividing, so the longer loop weighs more: 3 s and 1 s against 1 s
        // and 1 s give 2.
        bench::printFigure("ratio", (s.repairSeconds + s.codesSeconds) / (f.repairSeconds + f.codesSeconds));
        // Thrown after the figures are printed, so they can still be read when the program ends
        // with 1.
        if (!same) throw std::runtime_error("the engines ended with different rows");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
