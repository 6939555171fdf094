/*
 * Fills an installation's business file with generated books, or copies them from a cache, then
 * checks and counts them. A fresh run keeps the state of the books in memory, plans each bill
 * against it, writes the bill and goes on to the next, so a plan sees what earlier bills left
 * behind. Rows that many bills change, such as stock and balances, are written once at the end.
 * The order of plans and random draws therefore decides the result. A file from the cache passes
 * the same check as a new one, and a new one enters the cache only after it.
 */
#include "bench/support/books/GenerateBooks.h"

#include "bench/support/BenchInstallation.h"
#include "bench/support/books/BillKinds.h"
#include "bench/support/books/BooksCheck.h"
#include "bench/support/books/Writer.h"
#include "money/FundKind.h"

#include "BooksDigest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

using namespace books;

// Keeps what is needed to make an index again, since its entry in sqlite_master goes when it is
// dropped.
struct IndexDefinition {
    QByteArray name;
    QByteArray sql;
};

// The template's own indexes are dropped while the rows go in and made again from their own
// definitions afterwards: one sort per index instead of a million scattered inserts.
QVector<IndexDefinition> dropIndexes(RawSqlite& raw)
{
    QVector<IndexDefinition> out;
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no SQL text and cannot be
    // dropped, so they are left out.
    sqlite3_stmt* s = raw.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    while (sqlite3_step(s) == SQLITE_ROW)
        out.append(IndexDefinition{QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                                   QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)))});
    // The names are gathered first and the read is ended here, because SQLite does not drop an
    // index while a statement is still reading.
    sqlite3_reset(s);
    for (const IndexDefinition& i : out) raw.exec(("DROP INDEX \"" + i.name + "\"").constData());
    return out;
}

void createIndexes(RawSqlite& raw, const QVector<IndexDefinition>& indexes)
{
    for (const IndexDefinition& i : indexes) raw.exec(i.sql.constData());
}

// The opening debts are open bills of their own ("期初欠收", "期初欠付") dated at the set's start.
void openOpeningDebts(Books& b)
{
    // A set without a valid start date falls back to the first day of the run.
    const QDate start = b.Settings.StartDate.isValid() ? b.Settings.StartDate : b.Size.FirstDay;
    const QString date = start.toString(QStringLiteral("yyyy-MM-dd"));
    for (Partner& p : b.Partners) {
        // The whole debt is open at first: nothing deducted, nothing settled. A partner with both
        // kinds of debt gets an entry in each list.
        if (p.FirstOwe != 0) p.Receivable.append({::money::FundKind::Receipt().OpeningBillNo, date, p.FirstOwe, 0, 0});
        if (p.SFirstOwe != 0) p.Payable.append({::money::FundKind::Payment().OpeningBillNo, date, p.SFirstOwe, 0, 0});
    }
}

// How many bills of each kind the whole run makes: the goods kinds share the goods bills exactly.
QVector<qint64> totals(const BooksSize& size)
{
    const QVector<BillKind>& kinds = BillKinds();
    QVector<qint64> out(kinds.size());
    qint64 goods = 0, largest = -1;
    for (int k = 0; k < kinds.size(); ++k) {
        // Rounds down: with 400 goods bills, a kind of 7 per thousand gets 2800 / 1000 = 2. Money
        // kinds are measured against the number of goods bills too, but stay out of the sum below.
        out[k] = qint64(size.GoodsBills) * kinds[k].PerThousand / 1000;
        if (!kinds[k].GoodsBill) continue;
        goods += out[k];
        if (largest < 0 || kinds[k].PerThousand > kinds[int(largest)].PerThousand) largest = k;
    }
    // What rounding took from the goods kinds goes to the one with the largest share, where it
    // distorts the mix least; after this they add up to GoodsBills.
    if (largest >= 0) out[int(largest)] += size.GoodsBills - goods;
    return out;
}

// The kinds of one day's bills, spread evenly over the run and shuffled within the day.
QVector<int> daySchedule(Books& b, const QVector<qint64>& total)
{
    QVector<int> day;
    const qint64 days = b.Size.Days;
    for (int k = 0; k < total.size(); ++k) {
        // The difference of two running totals, so no bill is lost to rounding: 10 bills over 4
        // days give 2, 3, 2 and 3. Over all days the terms cancel out and leave the kind's total.
        const qint64 n = total[k] * (b.Day + 1) / days - total[k] * b.Day / days;
        for (qint64 i = 0; i < n; ++i) day.append(k);
    }
    // A Fisher-Yates shuffle; i + 1 lets an entry stay where it is. It draws from the books' one
    // sequence, so a change here shifts all later choices.
    for (int i = int(day.size()) - 1; i > 0; --i) std::swap(day[i], day[b.Random.below(i + 1)]);
    return day;
}

// Each try starts from an empty plan, so nothing of a failed one stays in it, but the random
// numbers a failed try drew are used up. After false the plan holds a failed try and must not be
// written.
bool plan(Books& b, const BillKind& kind, BillPlan& bill)
{
    for (int tries = 0; tries < 3; ++tries) {
        bill = BillPlan();
        bill.Kind = &kind;
        bill.Day = b.Day;
        bill.Dates = b.Date;
        if (kind.Plan(b, bill)) return true;
    }
    return false;
}

// The rows the books kept in memory while the bills were written.
void writeRunningRows(Books& b, Writer& w)
{
    sqlite3_stmt* stock = w.Statement("UPDATE GoodsStock SET Quantity = ?, CostPrice = ?, CostSum = ?, LastInPrice = ? WHERE Id = ?");
    for (int g = 0; g < b.Goods.size(); ++g)
        for (int s = 0; s < b.Storages.size(); ++s) {
            const StockRow& r = b.Stock(g, s);
            // A RowId of 0 marks a pair of goods and storage without a stock row; rows no bill
            // touched still hold what was inserted.
            if (r.RowId && r.Touched) RunWith(w.Raw, stock, {r.Quantity, r.CostPrice, r.CostSum, r.LastInPrice, r.RowId});
        }
    sqlite3_stmt* goods = w.Statement("UPDATE Goods SET LastInPrice = ?, LastSalePrice = ? WHERE Id = ?");
    for (const GoodsItem& g : b.Goods)
        if (g.Touched) RunWith(w.Raw, goods, {g.LastInPrice, g.LastSalePrice, g.Id});
    sqlite3_stmt* prices = w.Statement("UPDATE SupplierPrice SET InDate = ?, Price = ?, InDate2 = ?, Price2 = ?, InDate3 = ?, "
                                       "Price3 = ?, InDate4 = ?, Price4 = ?, InDate5 = ?, Price5 = ?, avrgprice = ?, "
                                       "Rebate = ? WHERE Id = ?");
    auto date = [](const QString& d) { return d.isEmpty() ? Value() : Value(d); };
    auto price = [](const std::optional<double>& p) { return p ? Value(*p) : Value(); };
    // The hash may be walked in a different order from run to run, which does not change the
    // result: each update sets one row, found by its Id. The dates and prices alternate as in the
    // statement and have to stay in that order.
    for (const PriceMemory& m : std::as_const(b.SupplierPrices))
        if (m.Changed)
            RunWith(w.Raw, prices,
                    {date(m.Dates[0]), price(m.Prices[0]), date(m.Dates[1]), price(m.Prices[1]), date(m.Dates[2]),
                     price(m.Prices[2]), date(m.Dates[3]), price(m.Prices[3]), date(m.Dates[4]), price(m.Prices[4]),
                     m.Average, m.Rebate, m.RowId});
    sqlite3_stmt* clientPrices = w.Statement("UPDATE ClientPrice SET Price = ?, Rebate = ? WHERE Id = ?");
    for (const ClientPriceRow& r : std::as_const(b.ClientPrices))
        if (r.Changed) RunWith(w.Raw, clientPrices, {r.Price, r.Rebate, r.RowId});
    sqlite3_stmt* accounts = w.Statement("UPDATE AccountSet SET BalanceSum = ? WHERE Id = ?");
    // Accounts carry no mark of change, so all of them are written.
    for (const AccountItem& a : b.Accounts) RunWith(w.Raw, accounts, {a.Balance, a.Id});
    tradebills::WriteOpenOrders(b, w);
}

qint64 countRows(RawSqlite& raw, const QString& table)
{
    const QByteArray sql = "SELECT count(*) FROM \"" + table.toUtf8() + '"';
    sqlite3_stmt* s = raw.prepare(sql.constData());
    const qint64 n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

BooksFigures figuresOf(sqlite3* db)
{
    RawSqlite raw(db);
    BooksFigures f;
    QSet<QString> seen;
    auto add = [&](const QString& table) -> qint64 {
        // A table that several kinds share is listed once and its rows count for the kind that
        // comes first; later kinds get 0. Names are compared in lower case, as SQLite ignores
        // their case.
        if (table.isEmpty() || seen.contains(table.toLower())) return 0;
        seen.insert(table.toLower());
        const qint64 n = countRows(raw, table);
        f.Tables.append({table, n});
        f.Rows += n;
        return n;
    };
    for (const char* t : {"GoodsSort", "Goods", "Client", "Storage", "Department", "Operationer", "GoodsStock", "FirstStock",
                          "GsInOutDlt", "FundGetPayDlt", "SupplierPrice", "ClientPrice", "AccountSet"})
        add(QString::fromLatin1(t));
    for (const BillKind& k : BillKinds()) {
        const qint64 masters = add(QString::fromLatin1(k.Master));
        const qint64 lines = add(QString::fromLatin1(k.Lines)) + add(QString::fromLatin1(k.MoreLines));
        if (k.GoodsBill) {
            f.GoodsBills += masters;
            f.Lines += lines;
        } else {
            f.MoneyBills += masters;
        }
    }
    f.GoodsLedgerRows = countRows(raw, QStringLiteral("GsInOutDlt"));
    f.MoneyLedgerRows = countRows(raw, QStringLiteral("FundGetPayDlt"));
    return f;
}

// Throwing here keeps books that fail from reaching the cache or yielding figures.
void check(sqlite3* db)
{
    const QStringList failures = CheckBooks(db);
    if (!failures.isEmpty())
        throw std::runtime_error(("the generated books fail their check: " + failures.join(QStringLiteral("; "))).toStdString());
}

// The file's name is a hash of all that decides its content, so a changed template, size or
// generator leads to another name and no cached file has to be compared or marked as outdated.
QString cacheFile(const BooksSize& size)
{
    QFile templ(QStringLiteral(VELMO_STAGE_DIR "/RaruzAzivad.mdb"));
    if (!templ.open(QIODevice::ReadOnly)) throw std::runtime_error("the template database is missing");
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(templ.readAll());
    hash.addData(size.Key().toUtf8());
    // The generator's own sources: no cached file of an earlier generator is taken for this one's.
    hash.addData(QByteArrayLiteral(VELMO_BOOKS_DIGEST));
    const QString dir = qEnvironmentVariableIsSet("VELMO_BOOKS_CACHE") ? qEnvironmentVariable("VELMO_BOOKS_CACHE")
                                                                       : QStringLiteral(VELMO_STAGE_DIR "/../bench-books");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/books-") + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".mdb");
}

// The bills of the whole run written into the open file, in one transaction.
void generate(sqlite3* db, const BooksSize& size, const BooksOptions& options)
{
    Books b(size);
    RawSqlite raw(db);
    // The file is a fresh copy that nobody else reads: no disk sync until it is complete.
    raw.exec("PRAGMA journal_mode = MEMORY");
    // Set before BEGIN, as SQLite refuses to change this level inside a transaction. The negative
    // cache size below counts in KiB, so it stands for 256 MiB.
    raw.exec("PRAGMA synchronous = OFF");
    raw.exec("PRAGMA cache_size = -262144");
    raw.exec("PRAGMA temp_store = MEMORY");
    // Has to come before the opening debts, which take their date from the settings read here.
    b.ReadSet(db);
    openOpeningDebts(b);
    raw.exec("BEGIN IMMEDIATE");
    // Dropped inside the transaction, so the drops, the rows and the new indexes take effect
    // together at the COMMIT.
    const QVector<IndexDefinition> indexes = dropIndexes(raw);
    WriteBaseData(db, b);
    {
        Writer w(db, b);
        // Called after the bill is written, so the callback finds the books with that bill already
        // in them.
        auto notify = [&](const BillPlan& bill) {
            if (options.OnBill) options.OnBill(b, bill);
        };
        // The opening stock is planned on day 0, ahead of that day's bills, so they find goods to
        // move.
        b.SetDay(0);
        BillPlan opening;
        if (plan(b, OpeningStock(), opening)) {
            OpeningStock().Write(b, w, opening);
            notify(opening);
        }
        const QVector<BillKind>& kinds = BillKinds();
        const BillKind* sale = KindNamed(QStringLiteral("sale"));
        const QVector<qint64> total = totals(size);
        for (int day = 0; day < size.Days; ++day) {
            b.SetDay(day);
            for (int k : daySchedule(b, total)) {
                const BillKind* kind = &kinds[k];
                BillPlan bill;
                // A goods bill that finds nothing to answer (an early return) is a sale instead,
                // so the run makes its number of goods bills.
                if (!plan(b, *kind, bill)) {
                    // A money bill whose plan fails is left out, so the totals of the money kinds
                    // are upper limits.
                    if (!kind->GoodsBill || !plan(b, *sale, bill)) continue;
                    kind = sale;
                }
                // After the fallback both kind and the plan's own Kind are the sale, as plan fills
                // the bill anew; the writer has to match the plan.
                kind->Write(b, w, bill);
                notify(bill);
            }
        }
        // Made after the last bill but before the updates, which look rows up by Id and can use an
        // index on it.
        createIndexes(raw, indexes);
        writeRunningRows(b, w);
    }
    raw.exec("COMMIT");
    raw.exec("PRAGMA journal_mode = DELETE");
}

} // namespace

BooksFigures GenerateBooks(BenchInstallation& installation, const BooksSize& size, const BooksOptions& options)
{
    QElapsedTimer clock;
    clock.start();
    const QString file = installation.businessFile();
    // A caller that wants to see each bill needs a real run, so OnBill turns the cache off; the
    // empty path also keeps the result from being stored below.
    const QString cached = options.UseCache && !options.OnBill ? cacheFile(size) : QString();
    bool fromCache = false;
    if (!cached.isEmpty() && QFile::exists(cached)) {
        QFile::remove(file);
        if (!QFile::copy(cached, file)) throw std::runtime_error("cannot copy the cached books " + cached.toStdString());
        // A copy takes over the permissions of its source, and the installation has to be able to
        // write to its file even if the cached one is read-only.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        fromCache = true;
    } else {
        RawDatabase db(file);
        generate(db.handle(), size, options);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;

    // Started again so that the time for making or copying the books does not include the check
    // and the counts.
    clock.restart();
    RawDatabase db(file);
    check(db.handle());
    BooksFigures figures = figuresOf(db.handle());
    figures.CheckSeconds = clock.nsecsElapsed() / 1e9;
    figures.Seconds = seconds;
    figures.FromCache = fromCache;
    if (!cached.isEmpty() && !fromCache) {
        // Written whole under another name first, so a benchmark of the same run never copies half a file.
        const QString partial = cached + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
        // QFile::copy does not overwrite, so a leftover of an earlier process with the same id
        // would block it.
        QFile::remove(partial);
        // The rename fails when another process has stored these books in the meantime; its file
        // stays and this copy is removed. A failed copy raises no error, as the books themselves
        // are complete and only the cache goes without them.
        if (QFile::copy(file, partial) && !QFile::rename(partial, cached)) QFile::remove(partial);
    }
    return figures;
}

// One "name: value" pair to a line, first the tables and then the totals; the flush sends them out
// at once, before whatever the program does next.
void PrintBooksFigures(const BooksFigures& f)
{
    for (const auto& [table, rows] : f.Tables) std::printf("%s: %lld\n", table.toUtf8().constData(), rows);
    std::printf("goods_bills: %lld\n", f.GoodsBills);
    std::printf("lines: %lld\n", f.Lines);
    std::printf("goods_ledger_rows: %lld\n", f.GoodsLedgerRows);
    std::printf("money_bills: %lld\n", f.MoneyBills);
    std::printf("money_ledger_rows: %lld\n", f.MoneyLedgerRows);
    std::printf("cached: %d\n", f.FromCache ? 1 : 0);
    std::printf("check_seconds: %.3f\n", f.CheckSeconds);
    std::printf("rows: %lld\n", f.Rows);
    std::printf("seconds: %.3f\n", f.Seconds);
    std::fflush(stdout);
}

} // namespace bench
