// Month closing over the generated books (two years, 200,000 goods bills, partners that are
// clients, suppliers or both): every month closed in turn through the rule, the last one undone
// and closed again, then the clearing of everything up to the first year's June. The same
// closings run as the rule's own statements (with the month's operating-result aggregates)
// prepared and stepped through SQLite's C API, one transaction per month, on a copy of the books
// made before the first closing; both sides must write the same month rows. Prints the slowest closing, the undo, the clearing and, last, `ratio`:
// the closings through the rule against the bare statements. `--small` runs on the test-sized
// books, `--cache` takes the books from (or leaves them in) the shared cache.

#include "bench/support/BenchInstallation.h"
#include "bench/support/books/GenerateBooks.h"
#include "periods/DataClearing.h"
#include "periods/MonthClosing.h"
#include "periods/MonthClosingUndo.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/sys/Process.h"
#include "queries/statistics/OperatingAmounts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace
{

using periods::YearMonth;

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// The copy of the books the bare statements run on.
class Raw
{
public:
    // Opens the file read-write but without the create flag, so a missing copy makes the
    // constructor throw instead of leaving an empty database to run on.
    explicit Raw(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the copy of the books");
        // SQLite keeps application functions per connection, so this handle needs its own
        // registration before a statement that calls one can be prepared.
        db::sqlite::registerFunctions(m_db);
    }
    // sqlite3_close refuses while a prepared statement is still open, which is why the methods
    // below finalize theirs before they return or throw on a failed step.
    ~Raw() { sqlite3_close(m_db); }
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // Prepares, binds, steps once and finalizes, so each month pays for its own preparing. The
    // step must be a statement that returns no rows: one step has to end in SQLITE_DONE, and a row
    // counts as an error.
    void run(const periods::PeriodStep& step)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, step.Sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (const auto& [name, value] : step.Params) {
            // The lookup wants the name with its leading colon, so the names in Params must carry
            // it.
            const int at = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            // Int and Double keep their numeric type; a date is bound as the text dateToSql gives,
            // and a value of another type as its toString text.
            if (value.typeId() == QMetaType::Int)
                sqlite3_bind_int64(st, at, value.toInt());
            else if (value.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, at, value.toDouble());
            else {
                const QByteArray text = value.typeId() == QMetaType::QDate
                                            ? db::dateToSql(value.toDate()).toUtf8()
                                            : value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy; `text` is gone at the end of
                // this block, before the step reads the value.
                sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        // Finalized before the result is judged, so a failed step doesn't leave the statement
        // open. Finalize reports the step's error again, so sqlite3_errmsg still has its text for
        // the throw.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // The month's operating result: its aggregates stepped one by one, in the order of the
    // amounts.
    queries::OperatingAmounts operatingAmounts(const YearMonth& m)
    {
        queries::OperatingAmounts a;
        // The result of statement i is stored through pointer i. A statement added to, removed
        // from or moved in OperatingAmountStatements needs the same change here, and the list may
        // not grow longer than this array.
        queries::Units* const fields[] = {
            &a.costOfSales,        &a.sales,           &a.returnedCost,     &a.salesReturns,
            &a.otherIssues,        &a.otherReceipts,   &a.expenses,         &a.otherIncome,
            &a.otherExpenditure,   &a.costAdjustments, &a.countDifferences, &a.transferDifferences,
            &a.materialIssued,     &a.productReceipts, &a.adjustmentsUp,    &a.adjustmentsDown,
            &a.assemblyDifferences};
        const QStringList statements = queries::OperatingAmountStatements();
        const QByteArray from = db::dateToSql(m.FirstDay()).toUtf8(),
                         to = db::dateToSql(m.End()).toUtf8();
        // A step that brings no row stores 0, and a NULL in the column reads as 0.0, so a month
        // without matching rows ends with zeros.
        for (int i = 0; i < statements.size(); ++i) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(m_db, statements.at(i).toUtf8().constData(), -1, &st, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":StartDate"), from.constData(),
                              -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":AfterEnd"), to.constData(), -1,
                              SQLITE_TRANSIENT);
            *fields[i] = sqlite3_step(st) == SQLITE_ROW
                             ? queries::AmountToUnits(sqlite3_column_double(st, 0))
                             : 0;
            sqlite3_finalize(st);
        }
        return a;
    }
    // Takes the first column of the first row as a double, or 0 when the step gives no row.
    double scalar(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        const double v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* m_db = nullptr;
};

// Every figure of the month rows, summed: both sides must agree on it.
const char* const Checksum = "SELECT (SELECT count(*) + total(InSum) + total(OutSum) + "
                             "total(CostSum) + total(StockSum) + total(GetSum) FROM Monstat)"
                             " + (SELECT total(NotPay) + count(*) FROM MonAccount) + (SELECT "
                             "total(LastSum) + total(GetSum) FROM MonBalance)"
                             " + (SELECT total(NetSum) + total(GainSum) FROM MonSale) + (SELECT "
                             "total(NotGet) + total(Balance) FROM MonAcctStat)"
                             " + (SELECT total(GetSum) + total(GainSum) FROM MonGainStat)";

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bench::BooksSize size = args.contains(QStringLiteral("--small"))
                                      ? bench::BooksSize::Small()
                                      : bench::BooksSize::Full();
    bench::BooksOptions options;
    options.UseCache = args.contains(QStringLiteral("--cache"));
    try {
        // Declared first in the block, so it outlives the connection opened on its business file.
        bench::BenchInstallation installation;
        const bench::BooksFigures books = bench::GenerateBooks(installation, size, options);
        bench::printFigure("goods_bills", double(books.GoodsBills));
        const QString copy = installation.folder() + QStringLiteral("raw.mdb");
        // Copied before a month is closed, so both sides start from the same books. QFile::copy
        // doesn't overwrite, so a raw.mdb already in place ends the run.
        if (!QFile::copy(installation.businessFile(), copy))
            throw std::runtime_error("cannot copy the books");

        // The last day covered, hence the minus one: 730 days from 1 January 2022 end on 31
        // December 2023.
        const QDate last = size.FirstDay.addDays(size.Days - 1);
        const QDate stamp = last;
        QList<YearMonth> months;
        // A month is taken when its first day lies within the books, so a last month covered only
        // in part is closed too. The 730 days above give 24 months.
        for (YearMonth m{size.FirstDay.year(), size.FirstDay.month()}; m.FirstDay() <= last;
             m = m.Next())
            months << m;

        auto connection = installation.openBusiness();
        // Built once outside the timers, so only the Run calls are measured.
        periods::MonthClosing closing(*connection, size.FirstDay);
        double slowest = 0, rules = 0;
        for (const YearMonth& m : months) {
            QElapsedTimer t;
            t.start();
            closing.Run(m, stamp);
            slowest = std::max(slowest, seconds(t));
            rules += seconds(t);
        }
        QElapsedTimer undo;
        undo.start();
        periods::MonthClosingUndo(*connection).Run(months.last());
        const double undoSeconds = seconds(undo);
        QElapsedTimer again;
        again.start();
        // The last month is closed a second time so that the rule's books are complete again
        // before the checksum; rows the undo left behind or the repeat failed to restore would
        // show there. This run may set `slowest` but stays out of `rules`, so both totals cover
        // the same number of closings.
        closing.Run(months.last(), stamp);
        slowest = std::max(slowest, seconds(again));
        // Read before the clearing, which changes the rule's books but not the copy.
        const double ruleChecksum = connection->scalar(QString::fromLatin1(Checksum)).toDouble();

        double raw = 0, rawChecksum = 0;
        {
            // The inner scope closes the copy once its checksum has been read.
            Raw bare(copy);
            for (const YearMonth& m : months) {
                QElapsedTimer t;
                t.start();
                // Takes the write lock at once. Begin and commit lie inside the timer, so the bare
                // side also pays for one commit per month.
                bare.exec("BEGIN IMMEDIATE");
                for (const periods::PeriodStep& step : periods::MonthClosing::Steps(m, stamp))
                    bare.run(step);
                // The amounts are read after the month's steps and inside the same transaction, so
                // they see what those steps wrote.
                bare.run(periods::MonthClosing::GainRow(m, stamp, bare.operatingAmounts(m)));
                bare.exec("COMMIT");
                raw += seconds(t);
            }
            rawChecksum = bare.scalar(Checksum);
        }
        // The tolerance is relative, for sums of doubles: a checksum of 5,000,000 may differ by 5,
        // one below 1 by 0.000001. On a mismatch the run ends before the timings are printed, so
        // no ratio appears for unequal work.
        if (std::abs(ruleChecksum - rawChecksum) > 1e-6 * std::max(1.0, std::abs(rawChecksum)))
            throw std::runtime_error("the rule and the bare statements wrote different month rows");

        QElapsedTimer clear;
        clear.start();
        periods::DataClearing(*connection).ClearUpTo({size.FirstDay.year(), 6}, 2);
        const double clearSeconds = seconds(clear);

        bench::printFigure("months", double(months.size()));
        bench::printFigure("closing_total_seconds", rules);
        bench::printFigure("closing_bare_seconds", raw);
        bench::printFigure("slowest_closing_seconds", slowest);
        bench::printFigure("undo_seconds", undoSeconds);
        bench::printFigure("clearing_to_june_seconds", clearSeconds);
        // 3.0 seconds through the rule against 2.0 bare gives 1.5; at 1.0 the rule would cost
        // nothing extra.
        bench::printFigure("ratio", rules / raw);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
