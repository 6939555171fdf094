// Saves 2,000 purchase bills of 20 lines over 200 goods items in two storages, every second one
// paid at once, each in one transaction: once through the purchase window's own save path (the
// checks before save, then the goods-bill store with the purchase rules: number, master row,
// payment bill and its allocation, money-ledger rows, account balance, price memory, last
// purchase prices, stock at the moving average, goods-ledger rows, line rows), and once through
// raw prepared statements of SQLite's C API writing the same rows with the same reads, each side
// on a fresh account set.
// Prints bills per second of both and their ratio, then the same with each side's commit time
// taken out (a commit with full sync costs milliseconds and would hide the rest): the commit is
// timed from SQLite's commit hook to the end of the save. Each side runs twice and keeps its
// better run.

#include "bench/purchase/PurchaseBills.h"
#include "bench/support/BenchInstallation.h"
#include "bills/base/BillStore.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "bills/purchase/PurchaseChecks.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Both sides write this many bills, and billsPerSecond divides by it, so the two total times can
// be divided by each other directly as a ratio per bill.
constexpr int Bills = 2000;

// The commit is timed from the moment SQLite starts it (its commit hook) to the end of the save.
QElapsedTimer g_clock;
// Nanoseconds on g_clock at which the latest commit began. The hook writes it and the save loops
// read it right after a save, so each save has to commit, or the loop would measure from an older
// commit.
qint64 g_commitStarted = 0;

// SQLite calls this inside the commit, before it is complete. The result must stay 0, because any
// other value makes SQLite turn the commit into a rollback.
int onCommit(void*)
{
    g_commitStarted = g_clock.nsecsElapsed();
    return 0;
}

// commitNs is a part of totalNs, measured on the same clock, so totalNs minus commitNs is the time
// spent on everything before the commits.
struct Timing {
    qint64 totalNs = 0;
    qint64 commitNs = 0;
};

using namespace bench::purchase;

// The seeded session, with the commit timed from SQLite's commit hook.
struct BenchSession : bench::purchase::PurchaseSession {
    // The base constructor has finished by the time the hook is set, so the connection exists and
    // commits made while the session was being built do not reach onCommit.
    explicit BenchSession(bench::BenchInstallation& inst) : PurchaseSession(inst.folder())
    {
        sqlite3_commit_hook(dm->ADOConnection1.handle(), onCommit, nullptr);
    }
    // Runs before the base destructor, while dm still holds the connection the hook has to be
    // removed from.
    ~BenchSession() { sqlite3_commit_hook(dm->ADOConnection1.handle(), nullptr, nullptr); }
};

// Saves all bills through the store on a fresh installation. The locals depend on one another from
// top to bottom, so their reverse destruction releases the store and rules before the session, and
// the session before its installation.
Timing runLayer()
{
    bench::BenchInstallation inst;
    BenchSession session(inst);
    db::Connection& c = session.dm->ADOConnection1;
    bills::PurchaseBillRules rules;
    bench::purchase::prepareRules(rules);
    bills::BillStore store = bench::purchase::makeStore(c, rules);
    Timing t;
    // Started only after the session, rules and store are ready, so their setup is not counted.
    // onCommit reads the same clock, which keeps its readings comparable with those in the loop.
    g_clock.start();
    for (int b = 0; b < Bills; ++b) {
        bench::purchase::saveBill(c, store, rules, b);
        // Adds the span from the hook to the return of saveBill. A commit that starts at 5.0 ms in
        // a save that returns at 7.5 ms adds 2.5 ms, including whatever the save does after the
        // commit.
        t.commitNs += g_clock.nsecsElapsed() - g_commitStarted;
    }
    t.totalNs = g_clock.nsecsElapsed();
    return t;
}

// Raw C API: every statement prepared once, values bound by index, the same rows and the same
// arithmetic as the rules.
class Raw {
public:
    // The handle is borrowed: Raw finalizes its statements but never closes the connection, which
    // must therefore outlive it.
    explicit Raw(sqlite3* db) : m_db(db) {}
    ~Raw()
    {
        for (sqlite3_stmt* s : m_all) sqlite3_finalize(s);
    }
    // The statement returned stays owned by this object and is finalized in the destructor;
    // callers only bind, step and reset it. A statement that does not compile throws, so a caller
    // never receives a null pointer.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) fail(sql);
        m_all.push_back(s);
        return s;
    }
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    void run(sqlite3_stmt* s)
    {
        // Steps once and keeps the result before the reset, which makes the statement ready for
        // its next binding. The reset leaves the error message of a failed step in place for fail
        // to read.
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(sqlite3_sql(s));
    }
    // Binds the values in order from parameter 1.
    template <typename... V> static void bind(sqlite3_stmt* s, const V&... values)
    {
        // The comma fold runs from left to right, so the first value goes to ?1, the second to ?2
        // and so on. The statement must have been reset since its last step, as SQLite refuses to
        // bind to one that is still running.
        int i = 0;
        (bindOne(s, ++i, values), ...);
    }
    // Copies the column into a QString, because SQLite's own buffer is gone after the next step or
    // reset. A NULL column comes back as a null string.
    static QString text(sqlite3_stmt* s, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    }
    [[noreturn]] void fail(const char* what)
    {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db));
    }

private:
    static void bindOne(sqlite3_stmt* s, int i, const QString& v)
    {
        // A null QString becomes SQL NULL, while an empty but non-null one is stored as empty
        // text. Optional columns such as the account of an unpaid bill rely on this difference.
        if (v.isNull()) {
            sqlite3_bind_null(s, i);
            return;
        }
        const QByteArray u = v.toUtf8();
        // The length is in UTF-8 bytes, not characters, which matters for the Chinese texts.
        // SQLITE_TRANSIENT makes SQLite take its own copy, since u is destroyed when this function
        // returns.
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    // The C++ type of the argument picks the overload and so the type bound: amounts that are zero
    // are passed as 0.0 to be bound as a real number, not as an integer.
    static void bindOne(sqlite3_stmt* s, int i, double v) { sqlite3_bind_double(s, i, v); }
    static void bindOne(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int(s, i, v); }
    static void bindOne(sqlite3_stmt* s, int i, sqlite3_int64 v) { sqlite3_bind_int64(s, i, v); }

    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_all;
};

// The next number of a prefix and date part: the highest stored one plus one.
QString nextNumber(sqlite3_stmt* maxNo, const QString& key)
{
    // Builds the upper end of a half-open range by raising the last character by one: JH240315
    // searches from jh240315 up to but excluding jh240316, which covers every number with that
    // prefix. The key must not be empty.
    QString high = key.toLower();
    high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
    Raw::bind(maxNo, key.toLower(), high);
    QString number = key + QStringLiteral("00001");
    // max() returns a row even when nothing matches, with NULL in it, so the type decides whether
    // 00001 stands. Otherwise the digits after the two letters are raised by one and padded to
    // eleven: JH24031500041 gives JH24031500042.
    if (sqlite3_step(maxNo) == SQLITE_ROW && sqlite3_column_type(maxNo, 0) != SQLITE_NULL)
        number = key.left(2) + QString::number(Raw::text(maxNo, 0).mid(2).toLongLong() + 1).rightJustified(11, u'0');
    sqlite3_reset(maxNo);
    return number;
}

// Writes the same bills with prepared statements only. Within a bill the order matters: the total
// is needed for the header, and the payment number has to be drawn before the header row that
// refers to it.
Timing runRaw()
{
    bench::BenchInstallation inst;
    BenchSession session(inst);
    // Declared after the session, so its statements are finalized before the connection is closed.
    Raw r(session.dm->ADOConnection1.handle());
    const int priceDeci = core::Session().AcctSettings.PriceDeci;
    const QString user = core::Session().CurUserName;
    const QString datePart = BusinessDate.toString(QStringLiteral("yyMMdd"));
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));
    // Bound wherever a column has to be NULL, such as the account and payment number of an unpaid
    // bill.
    const QString null;
    const QString clerk = QStringLiteral("E01");
    const QString clerkName = QStringLiteral("张三");

    sqlite3_stmt* maxBill =
        r.prepare("SELECT max(BillNo) FROM GoodsIn WHERE BillNo >= ?1 COLLATE NOCASE AND BillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* maxPay = r.prepare(
        "SELECT max(FundBillNo) FROM GoodsPay WHERE FundBillNo >= ?1 COLLATE NOCASE AND FundBillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* payment = r.prepare("INSERT INTO GoodsPay (FundBillNo, Dates, Supplier, PayType, PaySum, AccountNo, "
                                      "Clerk, Operator, Remarks) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    sqlite3_stmt* allocation = r.prepare("INSERT INTO DetailPay (FundBillNo, BillNo, ThisPay, Settle, ItemIndex) "
                                         "VALUES (?1, ?2, ?3, 0, 1)");
    sqlite3_stmt* master = r.prepare("INSERT INTO GoodsIn (BillNo, Dates, Supplier, OriginalNo, Operator, Operationer, "
                                     "FormType, AZhe, DecSum, TotalSum, Department, PaySum, AccountNo, FundBillNo, "
                                     "Remark, IsRk, Lastnotpay) VALUES (?1, ?2, ?3, NULL, ?4, ?5, ?6, NULL, 0, ?7, "
                                     "NULL, ?8, ?9, ?10, NULL, 1, 0)");
    sqlite3_stmt* balance = r.prepare("UPDATE AccountSet SET BalanceSum = BalanceSum - ?1 WHERE Id = ?2");
    sqlite3_stmt* fundDelete = r.prepare("DELETE FROM FundGetPayDlt WHERE FundBillNo = ?1");
    sqlite3_stmt* fundInsert = r.prepare("INSERT INTO FundGetPayDlt (Dates, AccountNo, Brief, OriginalNo, FundBillNo, "
                                         "Name, GetSum, PaySum, Optype, Client, ClientName, Clerk, ClerkName, Operator) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    sqlite3_stmt* readPrice = r.prepare("SELECT Id, InDate, Price, InDate2, Price2, InDate3, Price3, InDate4, Price4, "
                                        "InDate5, Price5 FROM SupplierPrice WHERE Goodsid = ?1 AND Supplier = ?2 "
                                        "ORDER BY Id LIMIT 1");
    // ?4 fills both Price and avrgprice, because a first purchase is its own average; five bound
    // values therefore fill six columns.
    sqlite3_stmt* insertPrice = r.prepare("INSERT INTO SupplierPrice (Goodsid, Supplier, InDate, Price, Rebate, "
                                          "avrgprice) VALUES (?1, ?2, ?3, ?4, ?5, ?4)");
    sqlite3_stmt* updatePrice = r.prepare("UPDATE SupplierPrice SET InDate = ?1, Price = ?2, InDate2 = ?3, Price2 = ?4, "
                                          "InDate3 = ?5, Price3 = ?6, InDate4 = ?7, Price4 = ?8, InDate5 = ?9, "
                                          "Price5 = ?10, avrgprice = ?11, Rebate = ?12 WHERE Id = ?13");
    sqlite3_stmt* goodsLast = r.prepare("UPDATE Goods SET LastInPrice = ?1 WHERE Id = ?2");
    sqlite3_stmt* stockLast = r.prepare("UPDATE GoodsStock SET LastInPrice = ?1 WHERE GoodsId = ?2 AND StorageNo = ?3");
    sqlite3_stmt* goodsProp = r.prepare("SELECT GsProp FROM Goods WHERE Id = ?1");
    sqlite3_stmt* readStock =
        r.prepare("SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = ?1 AND StorageNo = ?2");
    sqlite3_stmt* updateStock = r.prepare("UPDATE GoodsStock SET Quantity = ?1, CostPrice = ?2, CostSum = ?3 WHERE Id = ?4");
    sqlite3_stmt* insertStock = r.prepare("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5)");
    sqlite3_stmt* ledger = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
                                     "InCostSum, InSum, Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    sqlite3_stmt* line = r.prepare("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, "
                                   "Rebate, TaxRate, Sums, TaxSums, CostPrice, CostSum) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, ?8, ?9, ?10, ?11)");

    Timing t;
    // The statements are already prepared here, so compiling them is not part of the measured
    // time.
    g_clock.start();
    for (int b = 0; b < Bills; ++b) {
        const QString supplier = supplierOf(b);
        const QString supplierName = QStringLiteral("供应商") + supplier;
        double total = 0;
        for (int l = 0; l < Lines; ++l) total += lineOf(b, l).sums;
        // Rounding the finished sum to two decimals removes the small binary errors that adding
        // doubles leaves, before the total goes into the header, the payment and the ledger.
        total = core::RoundHalfAway(2, total);
        // A paid bill is paid in full. From here on, a pay of 0 is what marks a bill as unpaid and
        // skips its payment, balance and second ledger row.
        const double pay = paid(b) ? total : 0;
        const QString account = paid(b) ? QStringLiteral("现金") : QString();

        // IMMEDIATE takes the write lock at once, so no other connection can insert a number
        // between the reading of the highest one and the insert that uses the next.
        r.exec("BEGIN IMMEDIATE");
        const QString number = nextNumber(maxBill, QStringLiteral("JH") + datePart);
        QString paymentNo;
        if (pay != 0) {
            paymentNo = nextNumber(maxPay, QStringLiteral("FK") + datePart);
            Raw::bind(payment, paymentNo, dateText, supplier, QStringLiteral("应付款"), pay, account, clerk, user,
                      QStringLiteral("进货单") + number);
            r.run(payment);
            Raw::bind(allocation, paymentNo, number, pay);
            r.run(allocation);
        }
        Raw::bind(master, number, dateText, supplier, user, clerk, QStringLiteral("发票"), total, pay,
                  pay != 0 ? account : null, pay != 0 ? paymentNo : null);
        r.run(master);
        if (pay != 0) {
            Raw::bind(balance, pay, account);
            r.run(balance);
            Raw::bind(fundDelete, paymentNo);
            r.run(fundDelete);
        }
        // A newly drawn number normally has no ledger rows, so this usually deletes nothing; it
        // ensures that the row inserted next is the only one under the number.
        Raw::bind(fundDelete, number);
        r.run(fundDelete);
        const QString brief = QStringLiteral("从【") + supplierName + QStringLiteral("】进货【") +
                              lineOf(b, 0).goodsName + QStringLiteral("】等:") + clerkName + u':';
        // The goods side of the purchase: the whole total goes into GetSum under the bill's
        // number, paid or not. The row for a payment puts its amount into PaySum under the
        // payment's number instead.
        Raw::bind(fundInsert, dateText, QStringLiteral("库存商品"), brief, null, number, supplierName, total, 0.0,
                  QStringLiteral("采购进货"), supplier, supplierName, clerk, clerkName, user);
        r.run(fundInsert);
        if (pay != 0) {
            Raw::bind(fundInsert, dateText, account,
                      QStringLiteral("【") + account + QStringLiteral("】进货付款给【") + supplierName +
                          QStringLiteral("】:") + clerkName + u':',
                      null, paymentNo, supplierName, 0.0, pay, QStringLiteral("进货付款"), supplier, supplierName, clerk,
                      clerkName, user);
            r.run(fundInsert);
        }

        for (int l = 0; l < Lines; ++l) {
            const LineData d = lineOf(b, l);
            // Price memory, five deep.
            Raw::bind(readPrice, d.goods, supplier);
            if (sqlite3_step(readPrice) == SQLITE_ROW) {
                const sqlite3_int64 id = sqlite3_column_int64(readPrice, 0);
                QString dates[5];
                double prices[5];
                bool set[5];
                for (int i = 0; i < 5; ++i) {
                    // After the Id the columns alternate between date and price, so slot i has its
                    // date at 1 + 2i and its price at 2 + 2i. A NULL price reads as 0, which the
                    // search for the oldest price treats as unused.
                    set[i] = sqlite3_column_type(readPrice, 1 + 2 * i) != SQLITE_NULL;
                    dates[i] = set[i] ? Raw::text(readPrice, 1 + 2 * i) : QString();
                    prices[i] = sqlite3_column_double(readPrice, 2 + 2 * i);
                }
                sqlite3_reset(readPrice);
                // Moves from the oldest slot to the newest, so each value is copied before it is
                // overwritten; a full memory loses its fifth entry. With two entries d1 and d2, d2
                // goes to the third slot and d1 to the second, which frees the first.
                for (int i = 3; i >= 0; --i) {
                    if (!set[i] || dates[i].isEmpty()) continue;
                    dates[i + 1] = dates[i];
                    prices[i + 1] = prices[i];
                }
                dates[0] = dateText;
                prices[0] = d.price;
                int kept = 1;
                // Finds the oldest slot with a price other than 0 to get the divisor of the
                // average. Prices 12, 11, 10, 0, 0 give a kept of 3 and an average of 11; the new
                // price always counts.
                for (int i = 4; i >= 1; --i)
                    if (prices[i] != 0) {
                        kept = i + 1;
                        break;
                    }
                double sum = 0;
                for (int i = 0; i < kept; ++i) sum += prices[i];
                // A slot that was never used is written back with a NULL date but a price of 0,
                // not NULL.
                Raw::bind(updatePrice, dates[0], prices[0], dates[1], prices[1], dates[2], prices[2], dates[3], prices[3],
                          dates[4], prices[4], sum / kept, 0.0, id);
                r.run(updatePrice);
            } else {
                sqlite3_reset(readPrice);
                Raw::bind(insertPrice, d.goods, supplier, dateText, d.price, 0.0);
                r.run(insertPrice);
            }
            const double costSum = d.sums;
            // The quantity must not be 0. Only the unit cost is rounded, while the cost sum keeps
            // the line's amount: 100 for 3 pieces at four decimals gives 33.3333, yet 100 is added
            // to the stock value.
            const double costPrice = core::RoundHalfAway(priceDeci, d.sums / d.qty);
            Raw::bind(goodsLast, d.price, d.goods);
            r.run(goodsLast);
            Raw::bind(stockLast, d.price, d.goods, d.storage);
            r.run(stockLast);
            Raw::bind(goodsProp, d.goods);
            // Goods with this property get no stock change and no goods-ledger row, but their bill
            // line is still written below. The text is compared before the reset, while the column
            // can still be read.
            const bool service = sqlite3_step(goodsProp) == SQLITE_ROW &&
                                 Raw::text(goodsProp, 0) == QStringLiteral("服务/劳务");
            sqlite3_reset(goodsProp);
            if (!service) {
                Raw::bind(readStock, d.goods, d.storage);
                if (sqlite3_step(readStock) == SQLITE_ROW) {
                    const sqlite3_int64 id = sqlite3_column_int64(readStock, 0);
                    const double q = sqlite3_column_double(readStock, 1) + d.qty;
                    double p = sqlite3_column_double(readStock, 2);
                    const double c = sqlite3_column_double(readStock, 3) + costSum;
                    sqlite3_reset(readStock);
                    // Moving average: 10 pieces worth 50 plus 10 bought for 70 make 20 worth 120,
                    // so the price becomes 6. If the purchase brings a negative stock to exactly
                    // 0, there is nothing to divide by and this line's unit cost is used.
                    p = q != 0 ? core::RoundHalfAway(priceDeci, c / q) : costPrice;
                    // The price above comes from the unrounded sum; only the stored sum is cut to
                    // four decimals.
                    Raw::bind(updateStock, q, p, core::RoundHalfAway(4, c), id);
                    r.run(updateStock);
                } else {
                    sqlite3_reset(readStock);
                    Raw::bind(insertStock, d.goods, d.storage, d.qty, costPrice, core::RoundHalfAway(4, costSum));
                    r.run(insertStock);
                }
                Raw::bind(ledger, dateText, number, QStringLiteral("进货入仓"), d.goods, d.storage, d.qty, costPrice,
                          costSum, d.sums,
                          QStringLiteral("从【") + supplierName + QStringLiteral("】进货【") + d.goodsName +
                              QStringLiteral("】仓库:一号仓:") + clerkName + u':',
                          l + 1, supplier, supplierName, clerk, clerkName);
                r.run(ledger);
            }
            Raw::bind(line, number, l + 1, d.goods, d.storage, d.qty, d.price, TaxRate, d.sums, d.taxSums, costPrice,
                      costSum);
            r.run(line);
        }
        // Fires onCommit, which sets the start time that the next line subtracts.
        r.exec("COMMIT");
        t.commitNs += g_clock.nsecsElapsed() - g_commitStarted;
    }
    t.totalNs = g_clock.nsecsElapsed();
    return t;
}

double billsPerSecond(qint64 ns)
{
    // A time of 0 or less gives 0 instead of a division by zero. For example, 4,000,000,000 ns for
    // 2,000 bills gives 500 per second.
    return ns > 0 ? Bills / (double(ns) / 1e9) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    try {
        // Each side twice, in the order raw, layer, layer, raw, and the better run of each, so
        // that neither gains from running first or last on a busy disk.
        auto better = [](const Timing& a, const Timing& b) { return a.totalNs <= b.totalNs ? a : b; };
        const Timing raw1 = runRaw();
        const Timing layer1 = runLayer();
        const Timing layer = better(layer1, runLayer());
        const Timing raw = better(raw1, runRaw());
        bench::printFigure("layer_bills_per_second", billsPerSecond(layer.totalNs));
        bench::printFigure("raw_bills_per_second", billsPerSecond(raw.totalNs));
        // Above 1 the layer is slower: 3 s against 2 s gives 1.5.
        bench::printFigure("per_bill_ratio", double(layer.totalNs) / double(raw.totalNs));
        // The better run was chosen by its total time, and both values come from that one run, so
        // the difference never mixes the commits of one run with the total of another.
        const qint64 layerWork = layer.totalNs - layer.commitNs;
        const qint64 rawWork = raw.totalNs - raw.commitNs;
        bench::printFigure("layer_bills_per_second_without_commit", billsPerSecond(layerWork));
        bench::printFigure("raw_bills_per_second_without_commit", billsPerSecond(rawWork));
        bench::printFigure("ratio", double(layerWork) / double(rawWork));
    } catch (const std::exception& e) {
        // The figures are printed after all four runs, so a run that throws leaves only this
        // message and exit code 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
