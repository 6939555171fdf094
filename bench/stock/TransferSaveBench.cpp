// Saves 2,000 transfers of 20 lines over 200 goods from storage 01 to storage 02, each in one
// transaction: once through the stock bills' own save path (the checks, then BillStore with
// StockBillRules, as the window saves), once through raw prepared statements of SQLite's C API
// writing the same rows (number, master, lines, both stock rows of each line, two goods-ledger
// rows per line), each on a fresh account set. Prints bills per second of both and their ratio
// with full sync, then the same comparison with the commit's disk sync taken out (synchronous
// off: a commit with full sync costs milliseconds and would hide the rest) as the last line
// "ratio".

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/SaveComparison.h"
#include "bills/base/BillStore.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"
#include "stock/StockBillChecks.h"
#include "stock/StockBillRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// 2,000 bills of 20 lines over 200 goods move each good 200 times, with at most 5 pieces a time,
// so up to 1,000 pieces of one good leave storage 01 during a run.
constexpr int Bills = 2000;
constexpr int Lines = 20;
constexpr int GoodsCount = 200;
const QDate BusinessDate(2024, 3, 15);

QString goodsOf(int bill, int line)
{
    return QStringLiteral("G%1").arg((bill * Lines + line) % GoodsCount, 3, 10, QLatin1Char('0'));
}

// Goes from 1 to 5 and repeats every five bills, while the goods repeat every ten, so a given good
// moves in the same quantity each time: G065 in bill 3 and in bill 13 with 4 pieces.
double qtyOf(int bill, int line)
{
    return 1 + (bill + line) % 5;
}

// The transfer price, 6 to 8 by line. It is separate from the cost price in stock, so the value
// leaving one storage can differ from the value entering the other.
double priceOf(int line)
{
    return 6 + line % 3;
}

// Times the complete save of each bill, with building its records, checking it and constructing
// the store, but not the creation and seeding of the account set. Any refusal or failure throws,
// so a returned time stands for all the bills.
qint64 runLayer(bool fullSync)
{
    bench::BenchInstallation inst;
    bench::BenchSession session(inst, BusinessDate, fullSync);
    bench::SeedGoodsAndStock(session.connection(), GoodsCount);
    db::Connection& c = session.dm->ADOConnection1;
    // The rules and the check further down are both given the Move kind; they have to name the
    // same kind, since the check hands its result to these rules.
    stock::StockBillRules rules(stock::kinds::Move());
    auto noCost = [](const QString&, const QString&) { return std::optional<double>(); };
    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Bills; ++b) {
        QList<bills::BillRecord> lines;
        double billSum = 0;
        for (int l = 0; l < Lines; ++l) {
            bills::BillRecord r;
            r.set(QStringLiteral("GoodsId"), goodsOf(b, l));
            r.set(QStringLiteral("GoodsName"), QStringLiteral("商品") + goodsOf(b, l));
            r.set(QStringLiteral("Quantity"), qtyOf(b, l));
            r.set(QStringLiteral("Price"), priceOf(l));
            r.set(QStringLiteral("Sums"), qtyOf(b, l) * priceOf(l));
            r.set(QStringLiteral("CostPrice"), 0);
            billSum += qtyOf(b, l) * priceOf(l);
            lines.append(r);
        }
        stock::StockBillCheckInput in;
        in.Dates = BusinessDate;
        in.StorageText = QStringLiteral("一号仓");
        in.StorageNo = QStringLiteral("01");
        in.StorageText2 = QStringLiteral("二号仓");
        in.StorageNo2 = QStringLiteral("02");
        in.Lines = lines;
        // PendingStockRows is a member of the rules that Save uses afterwards, so check and save
        // have to stay paired, in this order, for each bill.
        if (!stock::CheckStockBill(c, stock::kinds::Move(), in, noCost, rules.PendingStockRows))
            throw std::runtime_error("check refused");
        stock::StockBillHeader& h = rules.Header;
        // The rules object is shared by all the bills, so its header is emptied before it is
        // filled for this one.
        h = stock::StockBillHeader();
        h.Dates = BusinessDate;
        h.Clerk = QStringLiteral("E01");
        h.ClerkName = QStringLiteral("张三");
        h.StorageNo = QStringLiteral("01");
        h.StorageName = QStringLiteral("一号仓");
        h.StorageNo2 = QStringLiteral("02");
        h.StorageName2 = QStringLiteral("二号仓");
        h.TotalSum = billSum;
        // Built anew for each bill and inside the timed loop, so its construction counts towards
        // the cost of a save.
        bills::BillStore store(c, rules);
        store.MasterTable = QStringLiteral("GoodsMove");
        store.DetailTable = QStringLiteral("DetailGsM");
        if (store.Save(QStringLiteral("新单"), {lines}) != bills::BillStore::Result::Done)
            throw std::runtime_error("save failed");
    }
    return total.nsecsElapsed();
}

// Writes each bill with statements prepared once before the timer starts. The master goes in
// first, then each line takes its goods out of 01, puts them into 02 and adds its own row and two
// ledger rows, all before the single commit.
qint64 runRaw(bool fullSync)
{
    bench::BenchInstallation inst;
    bench::BenchSession session(inst, BusinessDate, fullSync);
    bench::SeedGoodsAndStock(session.connection(), GoodsCount);
    bench::RawSqlite r(session.dm->ADOConnection1.handle());
    const QString userName = core::Session().CurUserName;
    const QString datePart = BusinessDate.toString(QStringLiteral("yyMMdd"));
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));

    sqlite3_stmt* maxBill =
        r.prepare("SELECT max(BillNo) FROM GoodsMove WHERE BillNo >= ?1 COLLATE NOCASE AND BillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* master = r.prepare("INSERT INTO GoodsMove (BillNo, Dates, Operator, Clerk, OriginalNo, Department, Remark, "
                                     "TotalSum, isRk) VALUES (?1, ?2, ?3, 'E01', '', '', '', ?4, 1)");
    sqlite3_stmt* readStock =
        r.prepare("SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = ?1 AND StorageNo = ?2");
    // Sets CostPrice too, because goods entering storage 02 at the transfer price change the
    // average there.
    sqlite3_stmt* updateStock = r.prepare("UPDATE GoodsStock SET Quantity = ?1, CostPrice = ?2, CostSum = ?3 WHERE Id = ?4");
    sqlite3_stmt* line = r.prepare("INSERT INTO DetailGsM (BillNo, ItemIndex, GoodsId, StorageNo1, StorageNo2, Quantity, "
                                   "Price, Sums, CostPrice, CostSum) VALUES (?1, ?2, ?3, '01', '02', ?4, ?5, ?6, ?7, ?8)");
    sqlite3_stmt* ledgerOut = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, OutQty, OutPrice, "
                                        "OutCostSum, OutSum, Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                                        "VALUES (?1, ?2, '调拨出仓', ?3, '01', ?4, ?5, ?6, ?7, ?8, ?9, '', '', 'E01', '张三')");
    sqlite3_stmt* ledgerIn = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
                                       "InCostSum, InSum, Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                                       "VALUES (?1, ?2, '调拨入仓', ?3, '02', ?4, ?5, ?6, ?7, ?8, ?9, '', '', 'E01', '张三')");
    // Hands the row back through its reference parameters, overwriting whatever they held. It
    // expects a row for the good in the storage asked for and throws if there is none. The reset
    // at the end frees the statement for the next bind, which SQLite would otherwise refuse.
    auto stockRow = [&](const QString& goods, const char* storage, sqlite3_int64& id, double& q, double& p, double& c) {
        bench::RawSqlite::text(readStock, 1, goods);
        bench::RawSqlite::text(readStock, 2, QString::fromLatin1(storage));
        if (sqlite3_step(readStock) != SQLITE_ROW) throw std::runtime_error("no stock row");
        id = sqlite3_column_int64(readStock, 0);
        q = sqlite3_column_double(readStock, 1);
        p = sqlite3_column_double(readStock, 2);
        c = sqlite3_column_double(readStock, 3);
        sqlite3_reset(readStock);
    };
    // Rounds the cost sum to four decimals at this one place, so the remainders of repeated
    // additions and subtractions do not pile up over the 200 moves of a good.
    auto writeRow = [&](sqlite3_int64 id, double q, double p, double c) {
        sqlite3_bind_double(updateStock, 1, q);
        sqlite3_bind_double(updateStock, 2, p);
        sqlite3_bind_double(updateStock, 3, core::RoundHalfAway(4, c));
        sqlite3_bind_int64(updateStock, 4, id);
        r.run(updateStock);
    };

    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Bills; ++b) {
        // The write lock is held from here on, so the number found next is still free when the
        // master is inserted.
        r.exec("BEGIN IMMEDIATE");
        const QString number = bench::NextNumber(maxBill, QStringLiteral("DB") + datePart);
        double billSum = 0;
        // The master row is written before the lines and needs their total, so the amounts are
        // added up in a pass of their own.
        for (int l = 0; l < Lines; ++l) billSum += qtyOf(b, l) * priceOf(l);
        bench::RawSqlite::text(master, 1, number);
        bench::RawSqlite::text(master, 2, dateText);
        bench::RawSqlite::text(master, 3, userName);
        sqlite3_bind_double(master, 4, billSum);
        r.run(master);
        for (int l = 0; l < Lines; ++l) {
            const QString goods = goodsOf(b, l);
            const double qty = qtyOf(b, l);
            const double price = priceOf(l);
            const double sum = qty * price;
            sqlite3_int64 id;
            double q, p, c;
            stockRow(goods, "01", id, q, p, c);
            // Goods leave at the average cost of storage 01, not at the transfer price, and that
            // average is written back unchanged. With a cost price of 6 and 4 pieces the cost sum
            // falls by 24.
            const double cost = core::RoundHalfAway(2, p * qty);
            writeRow(id, q - qty, p, c - cost);
            // Kept aside because the next call overwrites p with the price of storage 02, while
            // the line and the outgoing ledger row still need this one.
            const double outPrice = p;
            stockRow(goods, "02", id, q, p, c);
            const double in = q + qty;
            // Goods enter at the transfer price and the average is worked out again: 10 pieces
            // worth 60 plus 4 at 8 give 92 / 14, stored as 6.57. If a negative stock is brought
            // exactly to zero, as -4 plus 4, there is nothing to divide by and the transfer price
            // is taken.
            writeRow(id, in, in != 0 ? core::RoundHalfAway(2, (c + sum) / in) : price, c + sum);
            bench::RawSqlite::text(line, 1, number);
            sqlite3_bind_int(line, 2, l + 1);
            bench::RawSqlite::text(line, 3, goods);
            sqlite3_bind_double(line, 4, qty);
            sqlite3_bind_double(line, 5, price);
            sqlite3_bind_double(line, 6, sum);
            sqlite3_bind_double(line, 7, outPrice);
            sqlite3_bind_double(line, 8, cost);
            r.run(line);
            // Both inserts number their parameters alike, so one body can bind either. For 4
            // pieces with cost price 6 and transfer price 8, the outgoing row gets price 6 and
            // cost 24, the incoming one price 8 and cost 32, and both get the sum 32.
            for (sqlite3_stmt* ledger : {ledgerOut, ledgerIn}) {
                const bool out = ledger == ledgerOut;
                bench::RawSqlite::text(ledger, 1, dateText);
                bench::RawSqlite::text(ledger, 2, number);
                bench::RawSqlite::text(ledger, 3, goods);
                sqlite3_bind_double(ledger, 4, qty);
                sqlite3_bind_double(ledger, 5, out ? outPrice : price);
                sqlite3_bind_double(ledger, 6, out ? cost : sum);
                sqlite3_bind_double(ledger, 7, sum);
                bench::RawSqlite::text(ledger, 8, (out ? QStringLiteral("出库【商品") : QStringLiteral("入库【商品")) + goods +
                                         (out ? QStringLiteral("】 仓库:一号仓:张三:") : QStringLiteral("】 仓库:二号仓:张三:")));
                sqlite3_bind_int(ledger, 9, l + 1);
                r.run(ledger);
            }
        }
        r.exec("COMMIT");
    }
    return total.nsecsElapsed();
}

} // namespace
int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    // The raw run is passed first and the save path second; each returns its total for Bills
    // saves.
    return bench::compareSaves("bills", "bill", Bills, runRaw, runLayer);
}
