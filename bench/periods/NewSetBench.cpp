// The upgrade and the year closing over the generated books (bench_new_sets). The upgrade at full depth fills a
// fresh set from the books' file (opened read-only, as "数据升级" opens an older database) and is
// timed against the same rows copied table by table by prepared statements of SQLite's C API in
// one transaction; the year closing closes the books' first year into a new set once its twelve
// months are closed (the closings are not timed). Prints the rows and rows per second of each and, last, `ratio` (the upgrade against the
// raw copy). `--small` runs on the test-sized books, `--cache` takes them from the shared cache.

#include "bench/support/BenchInstallation.h"
#include "bench/support/books/GenerateBooks.h"
#include "core/AccountSets.h"
#include "periods/MonthClosing.h"
#include "periods/NewSetFromBooks.h"
#include "periods/Upgrade.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <exception>
#include <sqlite3.h>

namespace {

// A fresh set made from the template beside the books.
QString freshSet(const bench::BenchInstallation& installation, const QString& name)
{
    const QString file = installation.folder() + name;
    QFile::remove(file);
    if (!QFile::copy(installation.folder() + core::BusinessFileName, file))
        throw std::runtime_error("cannot copy the template");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

qint64 rowsOf(db::Connection& c, const QString& table)
{
    return c.scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdentifier(table)).toLongLong();
}

// Rows the rule copies: every source table the target has and the rule selects.
qint64 copiedRows(db::Connection& source, db::Connection& target, const periods::CopyRule& rule)
{
    QStringList targetTables;
    for (const QString& t : target.tableNames()) targetTables << t.toLower();
    qint64 rows = 0;
    for (const QString& t : source.tableNames())
        if (targetTables.contains(t.toLower()) && periods::CopiesTable(rule, t)) rows += rowsOf(source, t);
    return rows;
}

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The same copy as raw statements: per table the columns both sides have under the same rule,
// one prepared insert fed from one prepared select, all in one transaction.
double rawCopySeconds(const QString& sourceFile, const QString& targetFile, const periods::CopyRule& rule)
{
    db::Connection source, target;
    source.setShareMode(db::ShareMode::ReadOnly);
    source.open(sourceFile);
    target.open(targetFile);
    struct Plan {
        QString table, select, insert;
        int columns;
    };
    QList<Plan> plans;
    QHash<QString, QString> targetTables;
    for (const QString& t : target.tableNames()) targetTables.insert(t.toLower(), t);
    for (const QString& t : source.tableNames()) {
        const QString tt = targetTables.value(t.toLower());
        if (tt.isEmpty() || !periods::CopiesTable(rule, t)) continue;
        QHash<QString, QString> targetColumns;
        for (const db::ColumnInfo& c : target.columnsOf(tt)) targetColumns.insert(c.name.toLower(), c.name);
        QStringList from, to, marks;
        for (const db::ColumnInfo& c : source.columnsOf(t)) {
            if (c.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 && !rule.idTables.contains(t, Qt::CaseInsensitive))
                continue;
            if (rule.neverCopied.contains(c.name, Qt::CaseInsensitive) || !targetColumns.contains(c.name.toLower())) continue;
            from << c.name;
            to << targetColumns.value(c.name.toLower());
            marks << QStringLiteral("?");
        }
        plans.append({tt, QStringLiteral("SELECT %1 FROM %2").arg(from.join(u','), t),
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tt, to.join(u','), marks.join(u',')),
                      int(from.size())});
    }
    source.close();
    target.close();

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open_v2(QFile::encodeName(sourceFile).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(QFile::encodeName(targetFile).constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(dst, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-32000", nullptr, nullptr,
                 nullptr);
    QElapsedTimer timer;
    timer.start();
    check(sqlite3_exec(dst, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), dst, "begin");
    for (const Plan& p : plans) {
        check(sqlite3_exec(dst, ("DELETE FROM " + p.table).toUtf8().constData(), nullptr, nullptr, nullptr), dst, "delete");
        if (p.columns == 0) continue;
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        check(sqlite3_prepare_v2(src, p.select.toUtf8().constData(), -1, &read, nullptr), src, "select");
        check(sqlite3_prepare_v2(dst, p.insert.toUtf8().constData(), -1, &write, nullptr), dst, "insert");
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int i = 0; i < p.columns; ++i) sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            check(sqlite3_step(write), dst, "step");
            sqlite3_reset(write);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
    check(sqlite3_exec(dst, "COMMIT", nullptr, nullptr, nullptr), dst, "commit");
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(src);
    sqlite3_close(dst);
    return seconds;
}

// Every month of the year closed through month closing, as a clerk closes them before the year.
void closeYear(db::Connection& books, const QDate& start, int year)
{
    periods::MonthClosing closing(books, start);
    for (int month = 1; month <= 12; ++month) closing.Run({year, month}, QDate(year, month, 28));
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bench::BooksSize size = args.contains(QStringLiteral("--small")) ? bench::BooksSize::Small() : bench::BooksSize::Full();
    bench::BooksOptions options;
    options.UseCache = args.contains(QStringLiteral("--cache"));
    try {
        bench::BenchInstallation installation;
        bench::GenerateBooks(installation, size, options);
        const periods::CopyRule rule = periods::UpgradeCopy(true);

        // The upgrade through the program's path.
        const QString upgraded = freshSet(installation, QStringLiteral("upgraded.mdb"));
        db::Connection old;
        periods::OpenUpgradeSource(old, installation.businessFile());
        db::Connection current;
        current.open(upgraded);
        const qint64 rows = copiedRows(old, current, rule);
        QElapsedTimer timer;
        timer.start();
        periods::UpgradeCurrentSet(old, current, true);
        const double upgradeSeconds = timer.nsecsElapsed() / 1e9;
        old.close();
        current.close();

        const double rawSeconds = rawCopySeconds(installation.businessFile(), freshSet(installation, QStringLiteral("raw.mdb")), rule);

        // The year closing of the books' first year.
        auto books = installation.openBusiness();
        const int year = size.FirstDay.year();
        closeYear(*books, size.FirstDay, year);
        db::Connection index;
        index.open(installation.folder() + core::IndexFileName);
        const qint64 yearRows = copiedRows(*books, *books, periods::YearClosingCopy());
        timer.restart();
        QString error;
        if (periods::CloseYearIntoNewSet(*books, index,
                                         {QStringLiteral("Y01"), QStringLiteral("下一年"), installation.folder(),
                                          installation.folder()},
                                         year, QDate(year + 1, 1, 2), &error)
            != core::CreateResult::Created)
            throw std::runtime_error(("year closing failed: " + error).toStdString());
        const double yearSeconds = timer.nsecsElapsed() / 1e9;

        bench::printFigure("upgrade_rows", double(rows));
        bench::printFigure("upgrade_seconds", upgradeSeconds);
        bench::printFigure("upgrade_rows_per_s", rows / upgradeSeconds);
        bench::printFigure("raw_copy_seconds", rawSeconds);
        bench::printFigure("raw_copy_rows_per_s", rows / rawSeconds);
        bench::printFigure("year_closing_rows", double(yearRows));
        bench::printFigure("year_closing_seconds", yearSeconds);
        bench::printFigure("year_closing_rows_per_s", yearRows / yearSeconds);
        bench::printFigure("ratio", upgradeSeconds / rawSeconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
