// Saves 2,000 sales bills of 20 lines over 200 goods in two storages, half of them with money
// taken into "现金", each in one transaction: once through the sales bill's own save path (the
// checks, then BillStore with SalesBillRules, as the window saves), once through raw prepared
// statements of SQLite's C API writing the same rows (number, master, lines, price memory, last
// sales price, stock at the moving average, goods ledger, money ledger, receipt with its line and
// the account balance), each on a fresh account set. Prints bills per second of both and their
// ratio with full sync (what a clerk waits for a save), then the same comparison with the
// commit's disk sync taken out (synchronous off: a commit with full sync costs milliseconds and
// would hide the rest) as the last line "ratio".

#include "bench/support/BenchSession.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/SaveComparison.h"
#include "bills/base/BillStore.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"
#include "sales/SalesBillRules.h"
#include "sales/SalesChecks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// With 20 lines each this makes 40,000 lines, so each of the 200 goods is sold 200 times.
constexpr int Bills = 2000;
constexpr int Lines = 20;
constexpr int GoodsCount = 200;
const QDate BusinessDate(2024, 3, 15);

QString goodsOf(int bill, int line)
{
    return QStringLiteral("G%1").arg((bill * Lines + line) % GoodsCount, 3, 10, QLatin1Char('0'));
}

// Lines and GoodsCount are both even, so a goods number is odd exactly when its line is. Even
// goods therefore always leave from 01 and odd goods from 02, and each goods touches one stock row
// only.
QString storageOf(int line)
{
    return line % 2 ? QStringLiteral("02") : QStringLiteral("01");
}

double qtyOf(int bill, int line)
{
    return 1 + (bill + line) % 5;
}

double priceOf(int line)
{
    return 10 + line % 7;
}

// Even bills are paid in full and odd ones not at all, which makes 1,000 of each.
bool paid(int bill)
{
    return bill % 2 == 0;
}

// The bench session of this comparison. The base opens the session first; the goods, the stock and
// the money account are then added through its connection. Both sides construct it before their
// clock starts, so seeding is not timed.
struct BenchSession : bench::BenchSession {
    BenchSession(bench::BenchInstallation& inst, bool fullSync) : bench::BenchSession(inst, BusinessDate, fullSync)
    {
        bench::SeedGoodsAndStock(connection(), GoodsCount, QStringLiteral("客户甲"));
        // The account needs its row before the first paid bill, because the raw side only updates
        // the balance and never inserts it.
        connection().execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 0)"));
    }
};

// Time in nanoseconds for saving all bills through the checks and the store. Building each bill's
// records is inside the clock as well.
qint64 runLayer(bool fullSync)
{
    bench::BenchInstallation inst;
    BenchSession session(inst, fullSync);
    db::Connection& c = session.dm->ADOConnection1;
    // One rules object serves all bills. The check is handed its CostPrices and the store then
    // gets the same object, so the check must come before Save for each bill.
    sales::SalesBillRules rules;
    sales::SalesCheckPrompts prompts;
    // Nobody is there to answer, so questions get a yes and a request for a cost price gets none.
    prompts.Question = [](const QString&) { return true; };
    prompts.CostPrice = [](const QString&, const QString&) { return std::optional<double>(); };
    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Bills; ++b) {
        QList<bills::BillRecord> lines;
        double billSum = 0;
        for (int l = 0; l < Lines; ++l) {
            bills::BillRecord r;
            r.set(QStringLiteral("GoodsId"), goodsOf(b, l));
            r.set(QStringLiteral("GoodsName"), QStringLiteral("商品") + goodsOf(b, l));
            r.set(QStringLiteral("StorageNo"), storageOf(l));
            r.set(QStringLiteral("Quantity"), qtyOf(b, l));
            r.set(QStringLiteral("Price"), priceOf(l));
            // With no rebate and no tax the line sum is simply quantity times price, the same
            // figure the raw side writes.
            r.set(QStringLiteral("Rebate"), 0);
            r.set(QStringLiteral("TaxRate"), 0);
            r.set(QStringLiteral("Sums"), qtyOf(b, l) * priceOf(l));
            r.set(QStringLiteral("TaxSums"), 0);
            billSum += qtyOf(b, l) * priceOf(l);
            lines.append(r);
        }
        sales::SalesCheckInput in;
        in.Dates = BusinessDate;
        in.Client = QStringLiteral("C01");
        in.Lines = lines;
        // A refused bill stops the run, since skipping it would make this side do less work than
        // the raw one.
        if (!sales::CheckSalesBill(c, in, prompts, rules.CostPrices)) throw std::runtime_error("check refused");
        sales::SalesHeader& h = rules.Header;
        // Starts from an empty header, so nothing of the bill before is carried over.
        h = sales::SalesHeader();
        h.Dates = BusinessDate;
        h.Client = QStringLiteral("C01");
        h.ClientName = QStringLiteral("客户甲");
        h.Clerk = QStringLiteral("E01");
        h.ClerkName = QStringLiteral("张三");
        h.StorageNo = QStringLiteral("01");
        h.StorageName = QStringLiteral("一号仓");
        h.TotalSum = billSum;
        // Bill 0 adds up to 776, so its text is "776". Bill sums are whole and at most 1,600, so
        // the six digits QString::number keeps by default lose nothing. An unpaid bill gets empty
        // texts, not a zero.
        h.PayText = paid(b) ? QString::number(billSum) : QString();
        h.AccountNo = paid(b) ? QStringLiteral("现金") : QString();
        h.LastGoodsName = lines.last().text(QStringLiteral("GoodsName"));
        bills::BillStore store(c, rules);
        store.MasterTable = QStringLiteral("GoodsOut");
        store.DetailTable = QStringLiteral("DetailGsO");
        // Any result other than Done ends the run, so a failed save cannot pass for a fast one.
        if (store.Save(QStringLiteral("新单"), {lines}) != bills::BillStore::Result::Done)
            throw std::runtime_error("save failed");
    }
    return total.nsecsElapsed();
}

using Raw = bench::RawSqlite;

// The counterpart of runLayer with the same bills on its own fresh installation, written by hand
// through statements prepared once. Within a bill the order matters: numbers first, then the
// receipt, the master and the money ledger, then the lines, and last the cost that only the lines
// yield.
qint64 runRaw(bool fullSync)
{
    bench::BenchInstallation inst;
    BenchSession session(inst, fullSync);
    // Works on the handle of the session's own connection, so both sides run under the same sync
    // setting.
    Raw r(session.dm->ADOConnection1.handle());
    const QString userName = core::Session().CurUserName;
    // The short form goes into bill numbers, 240315 here; the long form, 2024-03-15, is what the
    // rows store.
    const QString datePart = BusinessDate.toString(QStringLiteral("yyMMdd"));
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));

    // Finds the highest number within a range of numbers; NextNumber gets it along with the
    // prefix, XS240315 for a sales bill.
    sqlite3_stmt* maxBill =
        r.prepare("SELECT max(BillNo) FROM GoodsOut WHERE BillNo >= ?1 COLLATE NOCASE AND BillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* maxReceipt =
        r.prepare("SELECT max(FundBillNo) FROM GoodsGet WHERE FundBillNo >= ?1 COLLATE NOCASE AND FundBillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* master = r.prepare("INSERT INTO GoodsOut (BillNo, Client, Dates, Operator, Operationer, limitDay, DecSum, "
                                     "TotalSum, PaySum, AccountNo, FundBillNo, LastNotpay, isRk) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, ?6, ?7, ?8, ?9, 0, 1)");
    sqlite3_stmt* receipt = r.prepare("INSERT INTO GoodsGet (FundBillNo, Dates, Client, PayType, PaySum, AccountNo, Clerk, "
                                      "Operator, Remarks, Isover) VALUES (?1, ?2, ?3, '应收款', ?4, ?5, ?6, ?7, ?8, 1)");
    sqlite3_stmt* receiptLine = r.prepare("INSERT INTO DetailGet (FundBillNo, BillNo, Dates, TotalSum, DecSum, ThisPay, "
                                          "Settle) VALUES (?1, ?2, ?3, ?4, 0, ?5, 0)");
    sqlite3_stmt* balance = r.prepare("UPDATE AccountSet SET BalanceSum = BalanceSum + ?1 WHERE Id = ?2");
    sqlite3_stmt* priceUpdate = r.prepare("UPDATE ClientPrice SET Price = ?1, Rebate = ?2 WHERE Goodsid = ?3 AND Client = ?4");
    sqlite3_stmt* priceInsert = r.prepare("INSERT INTO ClientPrice (Goodsid, Client, Price, Rebate) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_stmt* lastPrice = r.prepare("UPDATE Goods SET LastSalePrice = ?1 WHERE Id = ?2");
    // Also reads the row's Id, so that the update can address the row directly.
    sqlite3_stmt* readStock =
        r.prepare("SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = ?1 AND StorageNo = ?2");
    sqlite3_stmt* updateStock = r.prepare("UPDATE GoodsStock SET Quantity = ?1, CostSum = ?2 WHERE Id = ?3");
    sqlite3_stmt* line = r.prepare("INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Rebate, "
                                   "TaxRate, Sums, TaxSums, CostPrice, CostSum) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, 0, ?7, 0, ?8, ?9)");
    // Client and clerk are the same for all bills and stand in the SQL as constants, which leaves
    // ten values to bind.
    sqlite3_stmt* ledger = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, OutQty, OutPrice, "
                                     "OutCostSum, OutSum, Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                                     "VALUES (?1, ?2, '销售出仓', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 'C01', '客户甲', 'E01', '张三')");
    sqlite3_stmt* fundDelete = r.prepare("DELETE FROM FundGetPayDlt WHERE FundBillNo = ?1");
    sqlite3_stmt* fundInsert = r.prepare("INSERT INTO FundGetPayDlt (Dates, AccountNo, Brief, OriginalNo, FundBillNo, Name, "
                                         "GetSum, PaySum, Optype, Client, ClientName, Clerk, ClerkName, Operator) "
                                         "VALUES (?1, ?2, ?3, '', ?4, '客户甲', ?5, ?6, ?7, 'C01', '客户甲', 'E01', '张三', ?8)");
    sqlite3_stmt* fundCost = r.prepare("UPDATE FundGetPayDlt SET CostSum = ?1 WHERE FundBillNo = ?2 AND Optype = '销售出仓'");

    // Starts after the statements are prepared, so the loop measures only binding, stepping and
    // commits.
    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Bills; ++b) {
        // Takes the write lock at once, so no other connection can write between reading the
        // highest number and inserting the next one.
        r.exec("BEGIN IMMEDIATE");
        const QString number = bench::NextNumber(maxBill, QStringLiteral("XS") + datePart);
        double billSum = 0;
        // Added up ahead of the lines, because the receipt and the master need the total before
        // any line is written.
        for (int l = 0; l < Lines; ++l) billSum += qtyOf(b, l) * priceOf(l);
        // Stays empty for an unpaid bill; the master then stores an empty receipt number and the
        // delete below skips it.
        QString receiptNo;
        if (paid(b)) {
            receiptNo = bench::NextNumber(maxReceipt, QStringLiteral("SK") + datePart);
            Raw::text(receipt, 1, receiptNo);
            Raw::text(receipt, 2, dateText);
            Raw::text(receipt, 3, QStringLiteral("C01"));
            sqlite3_bind_double(receipt, 4, billSum);
            Raw::text(receipt, 5, QStringLiteral("现金"));
            Raw::text(receipt, 6, QStringLiteral("E01"));
            Raw::text(receipt, 7, userName);
            Raw::text(receipt, 8, QStringLiteral("销售单") + number);
            r.run(receipt);
            Raw::text(receiptLine, 1, receiptNo);
            Raw::text(receiptLine, 2, number);
            Raw::text(receiptLine, 3, dateText);
            sqlite3_bind_double(receiptLine, 4, billSum);
            // The same value as the total above: the receipt settles the whole bill.
            sqlite3_bind_double(receiptLine, 5, billSum);
            r.run(receiptLine);
            sqlite3_bind_double(balance, 1, billSum);
            Raw::text(balance, 2, QStringLiteral("现金"));
            r.run(balance);
        }
        Raw::text(master, 1, number);
        Raw::text(master, 2, QStringLiteral("C01"));
        Raw::text(master, 3, dateText);
        Raw::text(master, 4, userName);
        Raw::text(master, 5, QStringLiteral("E01"));
        sqlite3_bind_double(master, 6, billSum);
        sqlite3_bind_double(master, 7, paid(b) ? billSum : 0);
        Raw::text(master, 8, paid(b) ? QStringLiteral("现金") : QString());
        Raw::text(master, 9, receiptNo);
        r.run(master);
        // Clears money ledger entries under both numbers before writing new ones, so a number
        // cannot end up with two sets.
        for (const QString& n : {number, receiptNo}) {
            if (n.isEmpty()) continue;
            Raw::text(fundDelete, 1, n);
            r.run(fundDelete);
        }
        // The goods side of the sale, under the bill number, with the bill sum as PaySum. It is
        // written for every bill, paid or not, and its cost is filled in after the lines.
        Raw::text(fundInsert, 1, dateText);
        Raw::text(fundInsert, 2, QStringLiteral("库存商品"));
        Raw::text(fundInsert, 3, QStringLiteral("销售【商品】等,给【客户甲】:张三:"));
        Raw::text(fundInsert, 4, number);
        sqlite3_bind_double(fundInsert, 5, 0);
        sqlite3_bind_double(fundInsert, 6, billSum);
        Raw::text(fundInsert, 7, QStringLiteral("销售出仓"));
        Raw::text(fundInsert, 8, userName);
        r.run(fundInsert);
        // The money side, under the receipt number, with the sum as GetSum. It reuses the
        // statement above, and since SQLite keeps bindings across a reset, all eight values are
        // bound again.
        if (paid(b)) {
            Raw::text(fundInsert, 1, dateText);
            Raw::text(fundInsert, 2, QStringLiteral("现金"));
            Raw::text(fundInsert, 3, QStringLiteral("【现金】收到【客户甲】销售款:张三:"));
            Raw::text(fundInsert, 4, receiptNo);
            sqlite3_bind_double(fundInsert, 5, billSum);
            sqlite3_bind_double(fundInsert, 6, 0);
            Raw::text(fundInsert, 7, QStringLiteral("销售收款"));
            Raw::text(fundInsert, 8, userName);
            r.run(fundInsert);
        }
        double costTotal = 0;
        for (int l = 0; l < Lines; ++l) {
            const QString goods = goodsOf(b, l);
            const QString storage = storageOf(l);
            const double qty = qtyOf(b, l);
            const double price = priceOf(l);
            const double sum = qty * price;
            sqlite3_bind_double(priceUpdate, 1, price);
            sqlite3_bind_double(priceUpdate, 2, 0);
            Raw::text(priceUpdate, 3, goods);
            Raw::text(priceUpdate, 4, QStringLiteral("C01"));
            // A result of 0 means the update met no row, so the price is inserted. When the goods
            // comes round ten bills later the row is there and the update is enough.
            if (r.run(priceUpdate) == 0) {
                Raw::text(priceInsert, 1, goods);
                Raw::text(priceInsert, 2, QStringLiteral("C01"));
                sqlite3_bind_double(priceInsert, 3, price);
                sqlite3_bind_double(priceInsert, 4, 0);
                r.run(priceInsert);
            }
            sqlite3_bind_double(lastPrice, 1, price);
            Raw::text(lastPrice, 2, goods);
            r.run(lastPrice);
            Raw::text(readStock, 1, goods);
            Raw::text(readStock, 2, storage);
            // Stepped directly because its columns are needed. They have to be read before the
            // reset below, which ends the row.
            if (sqlite3_step(readStock) != SQLITE_ROW) throw std::runtime_error("no stock row");
            const sqlite3_int64 id = sqlite3_column_int64(readStock, 0);
            const double q = sqlite3_column_double(readStock, 1) - qty;
            const double costPrice = sqlite3_column_double(readStock, 2);
            const double c = sqlite3_column_double(readStock, 3);
            sqlite3_reset(readStock);
            // The line's cost at the average price, rounded to two places: 3 pieces at 4.1234 make
            // 12.3702, stored as 12.37. The average itself is not changed by a sale.
            const double cost = core::RoundHalfAway(2, qty * costPrice);
            sqlite3_bind_double(updateStock, 1, q);
            // When the quantity reaches zero the cost sum is set to zero too, so no rounding
            // remainder stays on an empty stock row.
            sqlite3_bind_double(updateStock, 2, q != 0 ? core::RoundHalfAway(4, c - cost) : 0);
            sqlite3_bind_int64(updateStock, 3, id);
            r.run(updateStock);
            costTotal += cost;
            Raw::text(line, 1, number);
            sqlite3_bind_int(line, 2, l + 1);
            Raw::text(line, 3, goods);
            Raw::text(line, 4, storage);
            sqlite3_bind_double(line, 5, qty);
            sqlite3_bind_double(line, 6, price);
            sqlite3_bind_double(line, 7, sum);
            sqlite3_bind_double(line, 8, costPrice);
            sqlite3_bind_double(line, 9, cost);
            r.run(line);
            Raw::text(ledger, 1, dateText);
            Raw::text(ledger, 2, number);
            Raw::text(ledger, 3, goods);
            Raw::text(ledger, 4, storage);
            sqlite3_bind_double(ledger, 5, qty);
            // Derived from the rounded cost, not from the average price: 12.37 / 3 gives 4.12.
            sqlite3_bind_double(ledger, 6, core::RoundHalfAway(2, cost / qty));
            sqlite3_bind_double(ledger, 7, cost);
            sqlite3_bind_double(ledger, 8, sum);
            Raw::text(ledger, 9, QStringLiteral("销货【商品") + goods + QStringLiteral("】给【客户甲】仓库:一号仓:张三:"));
            sqlite3_bind_int(ledger, 10, l + 1);
            r.run(ledger);
        }
        // The goods entry gets the sum of the rounded line costs, so it agrees with the lines. The
        // condition on Optype limits the update to that entry.
        sqlite3_bind_double(fundCost, 1, core::RoundHalfAway(4, costTotal));
        Raw::text(fundCost, 2, number);
        r.run(fundCost);
        // One commit for each bill, so its rows appear together or not at all, and with full sync
        // each bill pays for its own disk sync.
        r.exec("COMMIT");
    }
    return total.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    // Both functions share one signature and build a fresh installation on each call, so no run
    // sees the bills of another.
    return bench::compareSaves("bills", "bill", Bills, runRaw, runLayer);
}
