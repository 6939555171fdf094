// Audits, then un-audits, 2,000 other-issue bills of 20 lines over 200 goods, saved while stock
// moves only at the audit, each action in one transaction: once through the browser's own class
// (GoodsBillAudit, the bill's posting rules), once through raw prepared statements of SQLite's
// C API doing the same reads and writes (the master with its names, the lines with theirs, per
// line the stock row read and written, the line's cost and one goods-ledger row, the master's
// marks; the un-audit the stock row back and the ledger row deleted), each on a fresh account set
// with the same bills and without the commit's disk sync. Prints bills per second of both and
// last "ratio" (layer time over raw time).

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/RawSqlite.h"
#include "bills/base/BillStore.h"
#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "platform/db/Connection.h"
#include "platform/sys/Process.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Both sides share these sizes: 2,000 bills of 20 lines make 40,000 stock movements per pass, so
// each of the 200 goods is moved 200 times. Bills also feeds perSecond, so both sides must go on
// processing exactly this many.
constexpr int Bills = 2000;
constexpr int Lines = 20;
constexpr int GoodsCount = 200;
const QDate BusinessDate(2024, 3, 15);

QString goodsOf(int bill, int line)
{
    return QStringLiteral("G%1").arg((bill * Lines + line) % GoodsCount, 3, 10, QLatin1Char('0'));
}

double qtyOf(int bill, int line)
{
    return 1 + (bill + line) % 5;
}

// The bills saved unposted, as the other-issue window saves them while stock moves at the audit.
QStringList saveBills(db::Connection& c)
{
    // Set on the shared session before the first save, so that saving leaves the stock alone and
    // the timed audit has the movement to do. Callers need their BenchSession in place first.
    core::Session().AcctSettings.Ischeck = true;
    stock::StockBillRules rules(stock::kinds::OtherOut());
    QStringList numbers;
    for (int b = 0; b < Bills; ++b) {
        QList<bills::BillRecord> lines;
        double billSum = 0;
        for (int l = 0; l < Lines; ++l) {
            bills::BillRecord r;
            r.set(QStringLiteral("ItemIndex"), l + 1);
            r.set(QStringLiteral("GoodsId"), goodsOf(b, l));
            r.set(QStringLiteral("GoodsName"), QStringLiteral("商品") + goodsOf(b, l));
            r.set(QStringLiteral("StorageNo"), QStringLiteral("01"));
            r.set(QStringLiteral("Quantity"), qtyOf(b, l));
            r.set(QStringLiteral("Price"), 7.0);
            r.set(QStringLiteral("Sums"), qtyOf(b, l) * 7);
            r.set(QStringLiteral("CostPrice"), 0.0);
            billSum += qtyOf(b, l) * 7;
            lines.append(r);
        }
        // A reference into the rules the store is built on, so filling it fills the header of the
        // bill about to be saved. The fresh value on the next line keeps anything from the
        // previous bill out of this one.
        stock::StockBillHeader& h = rules.Header;
        h = stock::StockBillHeader();
        h.Dates = BusinessDate;
        h.Type = rules.Kind.TypeItems.value(0);
        h.Clerk = QStringLiteral("E01");
        h.ClerkName = QStringLiteral("张三");
        h.StorageNo = QStringLiteral("01");
        h.StorageName = QStringLiteral("一号仓");
        h.TotalSum = billSum;
        bills::BillStore store(c, rules);
        store.MasterTable = QStringLiteral("GoodsOtherOut");
        store.DetailTable = QStringLiteral("DetailOtherOut");
        // The number is read back only after a Done result. Any other result ends the run, since a
        // short list would make the rates, which divide by Bills, wrong.
        if (store.Save(bills::BillStore::NewBillText, {lines}) != bills::BillStore::Result::Done)
            throw std::runtime_error("save failed");
        numbers.append(store.SavedNumber());
    }
    return numbers;
}

// Total nanoseconds for a whole pass over all bills, not per bill.
struct Timing {
    qint64 audit = 0;
    qint64 unaudit = 0;
};

// Setting up, seeding and saving happen before the clock starts. All bills are audited before the
// first is un-audited, so the second pass has every posting to take back, and one result other
// than Done abandons the measurement.
Timing runLayer()
{
    bench::BenchInstallation inst;
    bench::BenchSession session(inst, BusinessDate, false);
    bench::SeedGoodsAndStock(session.connection(), GoodsCount);
    db::Connection& c = session.connection();
    const QStringList numbers = saveBills(c);
    ledgers::GoodsBillAudit audit(c, ledgers::GoodsBillTypeOf(ledgers::GoodsBillKind::OtherOut));
    Timing t;
    QElapsedTimer clock;
    clock.start();
    for (const QString& n : numbers)
        if (audit.Audit(n) != ledgers::WriteResult::Done) throw std::runtime_error("audit failed");
    t.audit = clock.nsecsElapsed();
    clock.restart();
    for (const QString& n : numbers)
        if (audit.Unaudit(n) != ledgers::WriteResult::Done) throw std::runtime_error("un-audit failed");
    t.unaudit = clock.nsecsElapsed();
    return t;
}

// The field order matches the column order of the line query, because readBill fills the struct by
// position. The sums field is the line's selling amount, kept apart from the cost worked out from
// stock.
struct RawLine {
    sqlite3_int64 id;
    QString goods;
    double qty;
    double sums;
    int item;
    QString name;
};

Timing runRaw()
{
    bench::BenchInstallation inst;
    bench::BenchSession session(inst, BusinessDate, false);
    bench::SeedGoodsAndStock(session.connection(), GoodsCount);
    const QStringList numbers = saveBills(session.connection());
    // Runs on the session's own connection handle, so the raw statements see the bills just saved
    // and work under the same connection settings. All statements are prepared once, before the
    // clock starts.
    bench::RawSqlite r(session.connection().handle());
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));

    // Only the existence of the row is checked later; the columns and the clerk's name are
    // selected so that the read costs what a real one would.
    sqlite3_stmt* master = r.prepare("SELECT a.*, COALESCE(c.Name, '') AS ClerkName FROM GoodsOtherOut a "
                                     "LEFT JOIN Operationer c ON c.Id = a.Clerk WHERE a.BillNo = ?1");
    sqlite3_stmt* lines = r.prepare("SELECT a.Id, a.GoodsId, a.Quantity, a.Sums, a.ItemIndex, COALESCE(g.Name, '') "
                                    "FROM DetailOtherOut a LEFT JOIN Goods g ON g.Id = a.GoodsId "
                                    "LEFT JOIN Storage s ON s.Id = a.StorageNo WHERE a.BillNo = ?1 ORDER BY a.ItemIndex, a.Id");
    sqlite3_stmt* readStock =
        r.prepare("SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = ?1 AND StorageNo = '01'");
    sqlite3_stmt* updateStock = r.prepare("UPDATE GoodsStock SET Quantity = ?1, CostPrice = ?2, CostSum = ?3 WHERE Id = ?4");
    sqlite3_stmt* lineCost = r.prepare("UPDATE DetailOtherOut SET CostPrice = ?1, CostSum = ?2 WHERE Id = ?3");
    sqlite3_stmt* ledger = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, OutQty, OutPrice, "
                                     "OutCostSum, OutSum, Brief, ItemIndex, Clerk, ClerkName) "
                                     "VALUES (?1, ?2, '其他出仓', ?3, '01', ?4, ?5, ?6, ?7, ?8, ?9, 'E01', '张三')");
    // The item index is part of the key so that exactly one bill line's ledger row goes, even if a
    // bill were to hold the same goods twice.
    sqlite3_stmt* unledger =
        r.prepare("DELETE FROM GsInOutDlt WHERE BillNo = ?1 AND GoodsId = ?2 AND StorageNo = '01' AND ItemIndex = ?3");
    sqlite3_stmt* marks = r.prepare("UPDATE GoodsOtherOut SET CheckStr = ?1, IsRk = ?2 WHERE BillNo = ?3");

    // Copies all lines into memory and resets both statements before returning, so no read cursor
    // is open on the detail table while the caller updates it. The texts must be copied inside the
    // loop, as SQLite's column pointers do not outlive the next step or reset.
    auto readBill = [&](const QString& number) {
        bench::RawSqlite::text(master, 1, number);
        if (sqlite3_step(master) != SQLITE_ROW) throw std::runtime_error("no bill");
        sqlite3_reset(master);
        QList<RawLine> out;
        bench::RawSqlite::text(lines, 1, number);
        while (sqlite3_step(lines) == SQLITE_ROW)
            out.append({sqlite3_column_int64(lines, 0),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines, 1))),
                        sqlite3_column_double(lines, 2), sqlite3_column_double(lines, 3), sqlite3_column_int(lines, 4),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines, 5)))});
        sqlite3_reset(lines);
        return out;
    };
    // Moves the line's quantity out of (sign 1) or back into (sign -1) stock at the row's cost.
    auto moveStock = [&](const RawLine& l, int sign) {
        bench::RawSqlite::text(readStock, 1, l.goods);
        if (sqlite3_step(readStock) != SQLITE_ROW) throw std::runtime_error("no stock row");
        const sqlite3_int64 id = sqlite3_column_int64(readStock, 0);
        const double q = sqlite3_column_double(readStock, 1);
        const double p = sqlite3_column_double(readStock, 2);
        const double c = sqlite3_column_double(readStock, 3);
        // The four values are already copied out. The reset ends the read before the row is
        // updated and lets the next call bind new goods, which SQLite refuses on a statement still
        // in progress.
        sqlite3_reset(readStock);
        // The cost is rounded to cents before it touches the sum. Since the unit price is written
        // back unchanged, the un-audit computes the same cost and cancels it: 3 pieces at 5 turn
        // 100 / 500 into 97 / 485, and sign -1 restores 100 / 500.
        const double cost = core::RoundHalfAway(2, p * l.qty);
        sqlite3_bind_double(updateStock, 1, q - sign * l.qty);
        sqlite3_bind_double(updateStock, 2, p);
        // Rounding to four places keeps binary fractions from building up over the 200 movements
        // of each goods item.
        sqlite3_bind_double(updateStock, 3, core::RoundHalfAway(4, c - sign * cost));
        sqlite3_bind_int64(updateStock, 4, id);
        r.run(updateStock);
        return std::pair{p, cost};
    };
    auto mark = [&](const QString& number, const char* state, int isRk) {
        bench::RawSqlite::text(marks, 1, QString::fromUtf8(state));
        sqlite3_bind_int(marks, 2, isRk);
        bench::RawSqlite::text(marks, 3, number);
        r.run(marks);
    };

    Timing t;
    QElapsedTimer clock;
    clock.start();
    for (const QString& number : numbers) {
        // One transaction per bill, matching one audit action. IMMEDIATE takes the write lock
        // before the first read, so the stock figures read cannot be changed by another writer
        // before they are updated.
        r.exec("BEGIN IMMEDIATE");
        for (const RawLine& l : readBill(number)) {
            // The price and cost taken from stock go unchanged into both the bill line and the
            // ledger row, so the three places agree.
            const auto [price, cost] = moveStock(l, 1);
            sqlite3_bind_double(lineCost, 1, price);
            sqlite3_bind_double(lineCost, 2, cost);
            sqlite3_bind_int64(lineCost, 3, l.id);
            r.run(lineCost);
            bench::RawSqlite::text(ledger, 1, dateText);
            bench::RawSqlite::text(ledger, 2, number);
            bench::RawSqlite::text(ledger, 3, l.goods);
            sqlite3_bind_double(ledger, 4, l.qty);
            sqlite3_bind_double(ledger, 5, price);
            sqlite3_bind_double(ledger, 6, cost);
            sqlite3_bind_double(ledger, 7, l.sums);
            bench::RawSqlite::text(ledger, 8, QStringLiteral("出库【") + l.name + QStringLiteral("】 仓库:一号仓"));
            sqlite3_bind_int(ledger, 9, l.item);
            r.run(ledger);
        }
        // The mark is set inside the same transaction as the postings, so a bill never shows as
        // audited without its stock and ledger rows.
        mark(number, "已审核", 1);
        r.exec("COMMIT");
    }
    t.audit = clock.nsecsElapsed();
    clock.restart();
    for (const QString& number : numbers) {
        r.exec("BEGIN IMMEDIATE");
        for (const RawLine& l : readBill(number)) {
            // The returned price and cost are not needed here: the ledger row is deleted rather
            // than rewritten, and the bill line keeps the cost the audit gave it.
            moveStock(l, -1);
            bench::RawSqlite::text(unledger, 1, number);
            bench::RawSqlite::text(unledger, 2, l.goods);
            sqlite3_bind_int(unledger, 3, l.item);
            r.run(unledger);
        }
        mark(number, "未审核", 0);
        r.exec("COMMIT");
    }
    t.unaudit = clock.nsecsElapsed();
    return t;
}

// 2,000 bills in 4,000,000,000 ns give 500 per second. The 1e9 factor makes the product a double,
// so it cannot overflow an int; a zero time yields 0 instead of a division by zero.
double perSecond(qint64 ns)
{
    return ns > 0 ? Bills * 1e9 / double(ns) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    try {
        // Each run builds and drops its own installation, so the second does not find stock or
        // bills left by the first.
        const Timing raw = runRaw();
        const Timing layer = runLayer();
        std::printf("raw audit bills/s: %.0f\n", perSecond(raw.audit));
        std::printf("raw un-audit bills/s: %.0f\n", perSecond(raw.unaudit));
        std::printf("layer audit bills/s: %.0f\n", perSecond(layer.audit));
        std::printf("layer un-audit bills/s: %.0f\n", perSecond(layer.unaudit));
        // Compares the summed times of both passes rather than averaging two ratios, so the slower
        // pass weighs more: 6 s + 4 s against 4 s + 1 s prints 2.00.
        std::printf("ratio: %.2f\n", double(layer.audit + layer.unaudit) / double(raw.audit + raw.unaudit));
        return 0;
    } catch (const std::exception& e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
}
