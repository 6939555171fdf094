// Saves 1,000 sales returns of 20 lines over 200 goods in two storages, each answering the lines
// of its own stored sales bill and half of them with a refund paid out of "现金", each in one
// transaction: once through the return's own save path (the checks, then BillStore with
// SalesReturnRules, as the window saves), once through raw prepared statements of SQLite's C API
// writing the same rows (number, refund receipt with its line and the account balance, master,
// money ledger, lines, stock in at the stock cost, goods ledger, the returned figures on the
// source sales lines and the ledger's cost), each on a fresh account set. Prints returns per
// second of both with full sync, then the comparison with the commit's disk sync taken out as the
// last line "ratio".

#include "bench/support/BenchSession.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/SaveComparison.h"
#include "bills/base/BillStore.h"
#include "bills/posting/ExportStock.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"
#include "platform/db/Connection.h"
#include "platform/sys/Process.h"
#include "sales/sreturn/SalesReturnChecks.h"
#include "sales/sreturn/SalesReturnRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using bench::RawSqlite;

// Each return answers a sales bill of its own, so this count also sets how many bills seed writes.
// With 20 lines over 200 goods, 1,000 returns bring each good back 100 times.
constexpr int Returns = 1000;
constexpr int Lines = 20;
constexpr int GoodsCount = 200;
const QDate BusinessDate(2024, 3, 15);

QString goodsOf(int bill, int line)
{
    return QStringLiteral("G%1").arg((bill * Lines + line) % GoodsCount, 3, 10, QLatin1Char('0'));
}

// Lines and GoodsCount are both even, so a good's number has the parity of its line and each good
// stays in one storage: G064 comes back to 01, G065 to 02. An odd value for either constant would
// send the same good to both storages.
QString storageOf(int line)
{
    return line % 2 ? QStringLiteral("02") : QStringLiteral("01");
}

// Gives 1 to 5 pieces. The 20 lines run through that cycle four times, so each return brings back
// 4 × 15 = 60 pieces.
double qtyOf(int bill, int line)
{
    return 1 + (bill + line) % 5;
}

// Depends on the line alone and runs from 10 to 16. Prices and quantities are whole numbers, so
// amounts and totals are exact in a double and both paths can be given equal sums.
double priceOf(int line)
{
    return 10 + line % 7;
}

// Even bills are paid out, 500 of the 1,000. Both paths ask this function, so the same returns
// carry a refund in each.
bool refunded(int bill)
{
    return bill % 2 == 0;
}

// Pads to five digits, so bill 7 gives XS24030100007. The seed stores the bill under this number
// and both paths name it as the source of the return, so they have to go through the same
// function.
QString saleOf(int bill)
{
    return QStringLiteral("XS240301%1").arg(bill, 5, 10, QLatin1Char('0'));
}

// The goods with stock, the partners, the account, and one stored sales bill per return whose
// lines sold twice what the return brings back (line Id = bill × Lines + line + 1).
void seed(db::Connection& c)
{
    bench::SeedGoodsAndStock(c, GoodsCount, QStringLiteral("客户甲"));
    // One transaction holds all of the roughly 21,000 inserts below; without it each insert would
    // commit on its own.
    db::Transaction tx(c);
    // A return is worth at most 60 × 16 = 960, so 500 refunds take less than 480,000 and the
    // balance stays positive through the whole run.
    c.execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 1000000)"));
    db::Statement sale(c, QStringLiteral("INSERT INTO GoodsOut (BillNo, Dates, Client, TotalSum, isRk) "
                                         "VALUES (:n, '2024-03-01', 'C01', 0, 1)"));
    db::Statement line(c, QStringLiteral("INSERT INTO DetailGsO (Id, BillNo, ItemIndex, GoodsId, StorageNo, Quantity, "
                                         "Price, Sums, CostPrice, CostSum) VALUES (:id, :n, :i, :g, :s, :q, :p, :m, 6, :c)"));
    for (int b = 0; b < Returns; ++b) {
        sale.bind(QStringLiteral(":n"), saleOf(b));
        sale.execute();
        for (int l = 0; l < Lines; ++l) {
            const double q = 2 * qtyOf(b, l);
            line.bind(QStringLiteral(":id"), b * Lines + l + 1);
            line.bind(QStringLiteral(":n"), saleOf(b));
            line.bind(QStringLiteral(":i"), l + 1);
            line.bind(QStringLiteral(":g"), goodsOf(b, l));
            line.bind(QStringLiteral(":s"), storageOf(l));
            line.bind(QStringLiteral(":q"), q);
            line.bind(QStringLiteral(":p"), priceOf(l));
            line.bind(QStringLiteral(":m"), q * priceOf(l));
            // The 6 repeats the CostPrice written as a literal in the insert above; the two have
            // to change together.
            line.bind(QStringLiteral(":c"), q * 6);
            line.execute();
        }
    }
    tx.commit();
}

// Uses the same formula as the line amounts, so the total on the master equals the sum of its
// lines. Bill 0 adds 1 × 10, 2 × 11, 3 × 12 and so on up to 5 × 15, which makes 776.
double returnSum(int b)
{
    double sum = 0;
    for (int l = 0; l < Lines; ++l) sum += qtyOf(b, l) * priceOf(l);
    return sum;
}

// Gives the nanoseconds spent in the loop of saves. Creating the account set, seeding it and
// setting up the store come before the timer starts; building the records and running the checks
// fall inside it. A refused check or a failed save throws, so no time is returned for an
// incomplete run.
qint64 runLayer(bool fullSync)
{
    bench::BenchInstallation inst;
    bench::BenchSession session(inst, BusinessDate, fullSync);
    db::Connection& c = session.connection();
    seed(c);
    sales::SalesReturnRules rules;
    // The window's own poster and store, kept from save to save as the window keeps them.
    bills::TVLExportStock poster(&c);
    // The store is given the rules and, below, a pointer to the poster. Both are declared before
    // it, and locals are destroyed in reverse order, so they outlive it.
    bills::BillStore store(c, rules);
    store.MasterTable = QStringLiteral("GoodsOutT");
    store.DetailTable = QStringLiteral("DetailGsOutT");
    store.Poster = &poster;
    sales::SalesCheckPrompts prompts;
    // Nobody sits in front of a benchmark, so the prompts are answered in code: yes to a question,
    // and no value when a cost price is asked for.
    prompts.Question = [](const QString&) { return true; };
    prompts.CostPrice = [](const QString&, const QString&) { return std::optional<double>(); };
    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Returns; ++b) {
        QList<bills::BillRecord> lines;
        for (int l = 0; l < Lines; ++l) {
            bills::BillRecord r;
            r.set(QStringLiteral("GoodsId"), goodsOf(b, l));
            r.set(QStringLiteral("GoodsName"), QStringLiteral("商品") + goodsOf(b, l));
            r.set(QStringLiteral("StorageNo"), storageOf(l));
            r.set(QStringLiteral("Quantity"), qtyOf(b, l));
            r.set(QStringLiteral("Price"), priceOf(l));
            r.set(QStringLiteral("Rebate"), 0);
            r.set(QStringLiteral("TaxRate"), 0);
            r.set(QStringLiteral("Sums"), qtyOf(b, l) * priceOf(l));
            r.set(QStringLiteral("TaxSums"), 0);
            // Same formula as the Id in seed; this is what ties the returned line to the sales
            // line it came from.
            r.set(sales::SalesReturnRules::SourceLineColumn, b * Lines + l + 1);
            lines.append(r);
        }
        sales::SalesReturnCheckInput in;
        in.Dates = BusinessDate;
        in.Client = QStringLiteral("C01");
        in.SourceBill = saleOf(b);
        in.Lines = lines;
        // Has to run before Save for the same return: it is handed rules.CostPrices, a member of
        // the very rules object the store saves with.
        if (!sales::CheckSalesReturn(c, in, prompts, rules.CostPrices)) throw std::runtime_error("check refused");
        sales::SalesReturnHeader& h = rules.Header;
        // The reference points into the rules, which live through the whole loop, so a fresh
        // header is assigned first to drop whatever the previous return left in fields not set
        // below.
        h = sales::SalesReturnHeader();
        h.Dates = BusinessDate;
        h.Client = QStringLiteral("C01");
        h.ClientName = QStringLiteral("客户甲");
        h.Clerk = QStringLiteral("E01");
        h.ClerkName = QStringLiteral("张三");
        h.StorageNo = QStringLiteral("01");
        h.StorageName = QStringLiteral("一号仓");
        h.BillOutNo = saleOf(b);
        h.TotalSum = returnSum(b);
        // The sums are whole numbers below 1,000, so the six significant digits QString::number
        // keeps by default lose nothing. Without a refund both the payment text and the account
        // stay empty.
        h.PayText = refunded(b) ? QString::number(h.TotalSum) : QString();
        h.AccountNo = refunded(b) ? QStringLiteral("现金") : QString();
        h.CurrentGoodsName = lines.last().text(QStringLiteral("GoodsName"));
        if (store.Save(QStringLiteral("新单"), {lines}) != bills::BillStore::Result::Done)
            throw std::runtime_error("save failed");
    }
    return total.nsecsElapsed();
}

// Prepares each statement once before the timer starts, then binds and runs them for each return
// in a fixed order: refund, master, money ledger, lines with their stock, and last the cost, which
// is known only after the lines. It takes its figures from the same small functions as runLayer,
// so both save equal returns.
qint64 runRaw(bool fullSync)
{
    bench::BenchInstallation inst;
    bench::BenchSession session(inst, BusinessDate, fullSync);
    seed(session.connection());
    // Borrows the handle of the session's own connection, so the raw statements work on the seeded
    // account set and under the sync setting the session was opened with. The session is declared
    // first and so outlives this object.
    RawSqlite r(session.connection().handle());
    const QString userName = core::Session().CurUserName;
    const QString datePart = BusinessDate.toString(QStringLiteral("yyMMdd"));
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));

    // The half-open range picks the numbers that share a prefix. COLLATE NOCASE makes both
    // comparisons ignore case, and SQLite can use an index for them only if that index has the
    // same collation.
    sqlite3_stmt* maxBill =
        r.prepare("SELECT max(BillNo) FROM GoodsOutT WHERE BillNo >= ?1 COLLATE NOCASE AND BillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* maxReceipt =
        r.prepare("SELECT max(FundBillNo) FROM GoodsGet WHERE FundBillNo >= ?1 COLLATE NOCASE AND FundBillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* receipt = r.prepare("INSERT INTO GoodsGet (FundBillNo, Dates, Client, PayType, PaySum, AccountNo, Operator, "
                                      "Clerk, Remarks) VALUES (?1, ?2, 'C01', '退货', ?3, '现金', ?4, 'E01', ?5)");
    sqlite3_stmt* receiptLine =
        r.prepare("INSERT INTO DetailGet (FundBillNo, BillNo, ThisPay, Settle) VALUES (?1, ?2, ?3, 1)");
    sqlite3_stmt* balance = r.prepare("UPDATE AccountSet SET BalanceSum = BalanceSum - ?1 WHERE Id = '现金'");
    sqlite3_stmt* master = r.prepare("INSERT INTO GoodsOutT (BillNo, Client, Dates, OriginalNo, Operator, Operationer, "
                                     "FundBillNo, AccountNo, BillOutNo, TotalSum, Department, Remark, DecSum, PaySum, "
                                     "FormType, IsRk) VALUES (?1, 'C01', ?2, '', ?3, 'E01', ?4, ?5, ?6, ?7, '', '', 0, ?8, '', 1)");
    sqlite3_stmt* fundDelete = r.prepare("DELETE FROM FundGetPayDlt WHERE FundBillNo = ?1");
    sqlite3_stmt* fundInsert = r.prepare("INSERT INTO FundGetPayDlt (Dates, AccountNo, Brief, OriginalNo, FundBillNo, Name, "
                                         "GetSum, PaySum, Optype, Client, ClientName, Clerk, ClerkName, Operator) "
                                         "VALUES (?1, ?2, ?3, '', ?4, '客户甲', ?5, ?6, ?7, 'C01', '客户甲', 'E01', '张三', ?8)");
    sqlite3_stmt* readStock =
        r.prepare("SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = ?1 AND StorageNo = ?2");
    // CostPrice is left out on purpose of the set columns: goods come back at the cost price the
    // stock already has, so quantity and cost sum grow in step and the average does not move.
    sqlite3_stmt* updateStock = r.prepare("UPDATE GoodsStock SET Quantity = ?1, CostSum = ?2 WHERE Id = ?3");
    sqlite3_stmt* line = r.prepare("INSERT INTO DetailGsOutT (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Rebate, "
                                   "TaxRate, Sums, TaxSums, CostPrice, CostSum, OldBillNo, OutLineId) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, 0, ?7, 0, ?8, ?9, ?10, ?11)");
    sqlite3_stmt* ledger = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, OutQty, OutPrice, "
                                     "OutCostSum, OutSum, Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                                     "VALUES (?1, ?2, '销售退货', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 'C01', '客户甲', 'E01', '张三')");
    // In SQL, NULL plus a number is NULL, so coalesce is needed for a sales line that has had no
    // return yet. The figures are added to, not replaced, which lets several returns share one
    // sales line.
    sqlite3_stmt* mark = r.prepare("UPDATE DetailGsO SET BackQty = round(coalesce(BackQty, 0) + ?1, 6), "
                                   "BackSum = round(coalesce(BackSum, 0) + ?2, 4), "
                                   "BCostsum = round(coalesce(BCostsum, 0) + ?3, 4) WHERE Id = ?4");
    // The Optype condition limits the cost to the row of the return itself; the refund's row has
    // another number and another Optype.
    sqlite3_stmt* fundCost = r.prepare("UPDATE FundGetPayDlt SET CostSum = ?1 WHERE FundBillNo = ?2 AND Optype = '销售退货'");

    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Returns; ++b) {
        // Takes the write lock at once, before the highest number is read, so no other writer can
        // store the same number between the read and the insert.
        r.exec("BEGIN IMMEDIATE");
        const QString number = bench::NextNumber(maxBill, QStringLiteral("XT") + datePart);
        const double sum = returnSum(b);
        QString receiptNo;
        if (refunded(b)) {
            receiptNo = bench::NextNumber(maxReceipt, QStringLiteral("SK") + datePart);
            RawSqlite::text(receipt, 1, receiptNo);
            RawSqlite::text(receipt, 2, dateText);
            // The refund is booked as a receipt with a negative amount, here and on its line,
            // while the account balance is lowered by the positive sum. For bill 0 that is -776 on
            // the receipt and 776 off the balance.
            sqlite3_bind_double(receipt, 3, -sum);
            RawSqlite::text(receipt, 4, userName);
            RawSqlite::text(receipt, 5, QStringLiteral("销售退货单") + number);
            r.run(receipt);
            RawSqlite::text(receiptLine, 1, receiptNo);
            RawSqlite::text(receiptLine, 2, number);
            sqlite3_bind_double(receiptLine, 3, -sum);
            r.run(receiptLine);
            sqlite3_bind_double(balance, 1, sum);
            r.run(balance);
        }
        RawSqlite::text(master, 1, number);
        RawSqlite::text(master, 2, dateText);
        RawSqlite::text(master, 3, userName);
        RawSqlite::text(master, 4, receiptNo);
        RawSqlite::text(master, 5, refunded(b) ? QStringLiteral("现金") : QString());
        RawSqlite::text(master, 6, saleOf(b));
        sqlite3_bind_double(master, 7, sum);
        sqlite3_bind_double(master, 8, refunded(b) ? sum : 0);
        r.run(master);
        // Clears ledger rows stored under either number before new ones are written. Without a
        // refund there is no receipt number, and the empty one is skipped.
        for (const QString& n : {receiptNo, number}) {
            if (n.isEmpty()) continue;
            RawSqlite::text(fundDelete, 1, n);
            r.run(fundDelete);
        }
        // The same statement writes both ledger rows, and SQLite keeps bindings across a reset, so
        // each parameter that differs has to be bound again. The return's row carries the sum in
        // GetSum under its own number, the refund's row carries it in PaySum under the receipt
        // number.
        RawSqlite::text(fundInsert, 1, dateText);
        RawSqlite::text(fundInsert, 2, QStringLiteral("库存商品"));
        RawSqlite::text(fundInsert, 3, QStringLiteral("销售退货【商品】等,给【客户甲】:张三:"));
        RawSqlite::text(fundInsert, 4, number);
        sqlite3_bind_double(fundInsert, 5, sum);
        sqlite3_bind_double(fundInsert, 6, 0);
        RawSqlite::text(fundInsert, 7, QStringLiteral("销售退货"));
        RawSqlite::text(fundInsert, 8, userName);
        r.run(fundInsert);
        if (refunded(b)) {
            RawSqlite::text(fundInsert, 1, dateText);
            RawSqlite::text(fundInsert, 2, QStringLiteral("现金"));
            RawSqlite::text(fundInsert, 3, QStringLiteral("【现金】销售退货付款给【客户甲】:张三:"));
            RawSqlite::text(fundInsert, 4, receiptNo);
            sqlite3_bind_double(fundInsert, 5, 0);
            sqlite3_bind_double(fundInsert, 6, sum);
            RawSqlite::text(fundInsert, 7, QStringLiteral("销售退货付款"));
            RawSqlite::text(fundInsert, 8, userName);
            r.run(fundInsert);
        }
        double costTotal = 0;
        for (int l = 0; l < Lines; ++l) {
            const QString goods = goodsOf(b, l);
            const QString storage = storageOf(l);
            const double qty = qtyOf(b, l);
            const double amount = qty * priceOf(l);
            RawSqlite::text(readStock, 1, goods);
            RawSqlite::text(readStock, 2, storage);
            // Each good needs a stock row in the storage of its line; the raw path adds none and
            // stops if one is absent.
            if (sqlite3_step(readStock) != SQLITE_ROW) throw std::runtime_error("no stock row");
            const sqlite3_int64 id = sqlite3_column_int64(readStock, 0);
            const double q = sqlite3_column_double(readStock, 1) + qty;
            const double costPrice = sqlite3_column_double(readStock, 2);
            const double c = sqlite3_column_double(readStock, 3);
            // The columns are copied into locals first, because they cannot be read after the
            // reset. The reset itself is needed before the next line: SQLite refuses to bind to a
            // statement that is still in the middle of its rows.
            sqlite3_reset(readStock);
            // The cost is rounded to cents per line and the rounded value goes into stock, line,
            // ledger and total alike, so they agree. Three pieces at a cost price of 6.125 give
            // 18.375 and are booked as 18.38.
            const double cost = core::RoundHalfAway(2, qty * costPrice);
            sqlite3_bind_double(updateStock, 1, q);
            sqlite3_bind_double(updateStock, 2, core::RoundHalfAway(4, c + cost));
            sqlite3_bind_int64(updateStock, 3, id);
            r.run(updateStock);
            costTotal += cost;
            RawSqlite::text(line, 1, number);
            sqlite3_bind_int(line, 2, l + 1);
            RawSqlite::text(line, 3, goods);
            RawSqlite::text(line, 4, storage);
            sqlite3_bind_double(line, 5, qty);
            sqlite3_bind_double(line, 6, priceOf(l));
            sqlite3_bind_double(line, 7, amount);
            sqlite3_bind_double(line, 8, costPrice);
            sqlite3_bind_double(line, 9, cost);
            RawSqlite::text(line, 10, saleOf(b));
            sqlite3_bind_int64(line, 11, b * Lines + l + 1);
            r.run(line);
            RawSqlite::text(ledger, 1, dateText);
            RawSqlite::text(ledger, 2, number);
            RawSqlite::text(ledger, 3, goods);
            RawSqlite::text(ledger, 4, storage);
            sqlite3_bind_double(ledger, 5, -qty);
            sqlite3_bind_double(ledger, 6, costPrice);
            sqlite3_bind_double(ledger, 7, -cost);
            sqlite3_bind_double(ledger, 8, -amount);
            RawSqlite::text(ledger, 9, QStringLiteral("退货【商品") + goods + QStringLiteral("】从【客户甲】仓库:一号仓:张三:"));
            sqlite3_bind_int(ledger, 10, l + 1);
            r.run(ledger);
            sqlite3_bind_double(mark, 1, qty);
            sqlite3_bind_double(mark, 2, amount);
            sqlite3_bind_double(mark, 3, cost);
            sqlite3_bind_int64(mark, 4, b * Lines + l + 1);
            r.run(mark);
        }
        // Negative like the ledger's OutCostSum, of which it is the total over the 20 lines.
        sqlite3_bind_double(fundCost, 1, -core::RoundHalfAway(4, costTotal));
        RawSqlite::text(fundCost, 2, number);
        r.run(fundCost);
        r.exec("COMMIT");
    }
    return total.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    // Both functions time Returns saves, so the count passed here has to be the one their loops
    // use for the figures per return to hold.
    return bench::compareSaves("returns", "return", Returns, runRaw, runLayer);
}
