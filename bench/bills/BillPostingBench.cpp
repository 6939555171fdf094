// Saves 2,000 purchase bills of 20 lines, each in one transaction with its number drawn inside:
// master row, line rows, stock postings, goods-ledger rows and the money-ledger row. Once through
// the program's own path (NextBillNo, TVLExportStock, the layer's statements) and once through
// raw prepared statements of SQLite's C API writing the same rows, each on a fresh account set.
// Prints bills per second of both and their ratio, then the ratio with each side's commit time
// taken out (a commit with full sync costs milliseconds and would hide the rest). Each side runs
// twice and keeps its better run.

#include "bench/support/BenchInstallation.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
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

// 2,000 bills of 20 lines make 40,000 lines over 500 goods, so an item is bought 80 times per run
// and comes back every 25 bills.
constexpr int Bills = 2000;
constexpr int Lines = 20;
constexpr int GoodsCount = 500;
// One fixed day for every bill, so the numbers drawn in runRaw share one date part and only the
// counter rises.
const QDate BusinessDate(2024, 3, 15);

// commitNs is contained in totalNs; main subtracts it to compare the work without commits.
struct Timing {
    qint64 totalNs = 0;
    qint64 commitNs = 0;
};

QString goodsOf(int bill, int line)
{
    return QStringLiteral("G%1").arg((bill * Lines + line) % GoodsCount, 3, 10, QLatin1Char('0'));
}

double qtyOf(int bill, int line)
{
    return 1 + (bill + line) % 9;
}

double priceOf(int line)
{
    return 2.5 + line % 7;
}

// The session that the program has after login, on the benchmark's own account set.
struct BenchSession {
    // The order matters: the session is cleared of the previous run, the paths are set, and
    // DataPath is used to open the data module, whose connection then supplies the user name. Both
    // runs build the session before they start their clock, so none of this is timed.
    explicit BenchSession(bench::BenchInstallation& inst)
    {
        core::ResetSession();
        core::TSession& s = core::Session();
        s.ProgramPath = inst.folder();
        s.ServerPath = inst.folder();
        s.DataPath = core::setDataFolder(inst.folder(), QStringLiteral("B01"));
        s.CurAcctCode = QStringLiteral("B01");
        s.BusinessDate = BusinessDate;
        dm = std::make_unique<core::TDMData>();
        dm->OpenFolder(s.DataPath);
        s.CurUserCode = QStringLiteral("Admin");
        s.CurUserName = dm->ADOConnection1
                            .scalar(QStringLiteral("SELECT UseName FROM SystemUser WHERE UseCode = 'Admin'"))
                            .toString();
        core::LoadAcctSettings();
        s.BusinessMonthOpen = core::IsMonthOpen(BusinessDate);
        // One transaction around the 500 inserts avoids a separate commit for each.
        db::Transaction tx(dm->ADOConnection1);
        db::Statement goods(dm->ADOConnection1,
                            QStringLiteral("INSERT INTO Goods (Id, Name, LastInPrice, InPrice) VALUES (:i, :n, 3, 3)"));
        for (int g = 0; g < GoodsCount; ++g) {
            const QString id = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
            goods.bind(QStringLiteral(":i"), id);
            goods.bind(QStringLiteral(":n"), QStringLiteral("商品") + id);
            goods.execute();
        }
        tx.commit();
    }
    ~BenchSession()
    {
        // The data module goes before the session is reset. Both runs declare the installation
        // before the session, so it is destroyed last, after the data module that has its files
        // open.
        dm.reset();
        core::ResetSession();
    }
    std::unique_ptr<core::TDMData> dm;
};

Timing runLayer()
{
    bench::BenchInstallation inst;
    BenchSession session(inst);
    db::Connection& c = session.dm->ADOConnection1;
    // Shares the connection with the loop, so its postings belong to the bill's transaction.
    bills::TVLExportStock poster(&c);
    const QString prefix = bills::BillPrefix(c, QStringLiteral("GoodsIn"));
    const QString userName = core::Session().CurUserName;
    db::Statement master(c, QStringLiteral("INSERT INTO GoodsIn (BillNo, Dates, Supplier, Operationer, Operator, "
                                           "TotalSum, IsRk) VALUES (:b, :d, :s, :e, :o, :t, 1)"));
    db::Statement line(c, QStringLiteral("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, "
                                         "Price, Sums, CostPrice, CostSum) VALUES (:b, :i, :g, :s, :q, :p, :m, :cp, :c)"));
    Timing t;
    QElapsedTimer total;
    QElapsedTimer commit;
    total.start();
    for (int b = 0; b < Bills; ++b) {
        db::Transaction tx(c);
        // Drawn inside the transaction, so the number and the bill that uses it are committed
        // together.
        const QString number = bills::NextBillNo(c, QStringLiteral("GoodsIn"), QStringLiteral("BillNo"), prefix);
        double billSum = 0;
        // The total is needed before the lines are written, because the master row goes in first;
        // the money ledger uses it again. The first two lines of bill 0 add 1 * 2.5 + 2 * 3.5 =
        // 9.5.
        for (int l = 0; l < Lines; ++l) billSum += qtyOf(b, l) * priceOf(l);
        master.bind(QStringLiteral(":b"), number);
        master.bind(QStringLiteral(":d"), BusinessDate);
        master.bind(QStringLiteral(":s"), QStringLiteral("S01"));
        master.bind(QStringLiteral(":e"), QStringLiteral("E01"));
        master.bind(QStringLiteral(":o"), userName);
        master.bind(QStringLiteral(":t"), billSum);
        master.execute();
        for (int l = 0; l < Lines; ++l) {
            const QString goods = goodsOf(b, l);
            const double qty = qtyOf(b, l);
            const double price = priceOf(l);
            const double sum = qty * price;
            line.bind(QStringLiteral(":b"), number);
            line.bind(QStringLiteral(":i"), l + 1);
            line.bind(QStringLiteral(":g"), goods);
            line.bind(QStringLiteral(":s"), QStringLiteral("01"));
            line.bind(QStringLiteral(":q"), qty);
            line.bind(QStringLiteral(":p"), price);
            line.bind(QStringLiteral(":m"), sum);
            line.bind(QStringLiteral(":cp"), price);
            line.bind(QStringLiteral(":c"), sum);
            line.execute();
            poster.PostAtGivenCost(bills::TVLExportStock::ModeIn, goods, QStringLiteral("01"), qty, sum);
            poster.WriteGoodsLedger(bills::TVLExportStock::ModeIn,
                                    {.OpType = QStringLiteral("进货入仓"), .Dates = BusinessDate, .BillNo = number,
                                     .GoodsId = goods, .StorageNo = QStringLiteral("01"), .Qty = qty, .Price = price,
                                     .CostSum = sum, .Brief = QStringLiteral("从【供应商】进货"), .ItemIndex = l + 1,
                                     .Sum = sum, .Client = QStringLiteral("S01"), .ClientName = QStringLiteral("供应商"),
                                     .Clerk = QStringLiteral("E01"), .ClerkName = QStringLiteral("张三")});
        }
        // The number is new on this account set, so there is normally nothing to delete; runRaw
        // sends the same DELETE, which keeps the work of both sides alike.
        poster.WriteFundLedger(bills::TVLExportStock::FundDelete, {.FundBillNo = number});
        poster.WriteFundLedger(bills::TVLExportStock::FundInsert,
                               {.FundBillNo = number, .Dates = BusinessDate, .Brief = QStringLiteral("从【供应商】进货"),
                                .AccountNo = QStringLiteral("库存商品"), .Name = QStringLiteral("供应商"),
                                .GetSum = billSum, .Optype = QStringLiteral("采购进货"), .Client = QStringLiteral("S01"),
                                .ClientName = QStringLiteral("供应商"), .Clerk = QStringLiteral("E01"),
                                .ClerkName = QStringLiteral("张三")});
        commit.start();
        tx.commit();
        t.commitNs += commit.nsecsElapsed();
    }
    t.totalNs = total.nsecsElapsed();
    return t;
}

// Raw C API: every statement prepared once, values bound by index, the same rows and the same
// moving-average arithmetic.
class Raw {
public:
    // The handle is borrowed from the data module's connection and never closed here. A Raw must
    // be destroyed before that connection, since its destructor finalizes the statements; runRaw
    // ensures this by declaring it after the session.
    explicit Raw(sqlite3* db) : m_db(db) {}
    ~Raw()
    {
        for (sqlite3_stmt* s : m_all) sqlite3_finalize(s);
    }
    // The returned statement belongs to m_all; callers must not finalize it.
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
    // The step's result is kept and the statement reset before the check, so it can be bound again
    // for the next row. A reset leaves the bound values in place, so a parameter that is not bound
    // again carries over.
    void run(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(sqlite3_sql(s));
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes; u is gone when this function returns, before
    // the statement runs.
    static void text(sqlite3_stmt* s, int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    [[noreturn]] void fail(const char* what)
    {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db));
    }

private:
    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_all;
};

Timing runRaw()
{
    bench::BenchInstallation inst;
    BenchSession session(inst);
    // The handle comes from a connection opened in the same way as runLayer's, so neither side
    // gains from different connection settings.
    Raw r(session.dm->ADOConnection1.handle());
    const int priceDeci = core::Session().AcctSettings.PriceDeci;
    const QString userName = core::Session().CurUserName;
    // Must stay two characters long: the numbering below cuts it off with mid(2).
    const QString prefix = QStringLiteral("JH");
    const QString datePart = BusinessDate.toString(QStringLiteral("yyMMdd"));
    const QString key = prefix + datePart;
    // high is the exclusive upper end of the day's numbers: key JH240315 becomes jh240315, and
    // raising its last character gives jh240316. The range between them holds the numbers that
    // begin with the key. A last digit 9 would become a colon, which directly follows 9, so the
    // range would still hold.
    QString high = key.toLower();
    high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));

    sqlite3_stmt* maxNo =
        r.prepare("SELECT max(BillNo) FROM GoodsIn WHERE BillNo >= ?1 COLLATE NOCASE AND BillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* master = r.prepare("INSERT INTO GoodsIn (BillNo, Dates, Supplier, Operationer, Operator, TotalSum, "
                                     "IsRk) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1)");
    sqlite3_stmt* line = r.prepare("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, "
                                   "Sums, CostPrice, CostSum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    sqlite3_stmt* readStock =
        r.prepare("SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = ?1 AND StorageNo = ?2");
    sqlite3_stmt* updateStock = r.prepare("UPDATE GoodsStock SET Quantity = ?1, CostPrice = ?2, CostSum = ?3 WHERE Id = ?4");
    sqlite3_stmt* insertStock = r.prepare("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5)");
    sqlite3_stmt* ledger = r.prepare("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
                                     "InCostSum, InSum, Brief, ItemIndex, Client, ClientName, Clerk, ClerkName) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    sqlite3_stmt* fundDelete = r.prepare("DELETE FROM FundGetPayDlt WHERE FundBillNo = ?1");
    sqlite3_stmt* fundInsert = r.prepare("INSERT INTO FundGetPayDlt (Dates, AccountNo, Brief, OriginalNo, FundBillNo, "
                                         "Name, GetSum, PaySum, Optype, Client, ClientName, Clerk, ClerkName, Operator) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");

    Timing t;
    QElapsedTimer total;
    QElapsedTimer commit;
    total.start();
    for (int b = 0; b < Bills; ++b) {
        // Takes the write lock at once, before the highest number is read, so no other connection
        // can write a bill in between.
        r.exec("BEGIN IMMEDIATE");
        Raw::text(maxNo, 1, key.toLower());
        Raw::text(maxNo, 2, high);
        QString number;
        // max() returns a row even when no number matches, and its value is then NULL, so both are
        // tested.
        if (sqlite3_step(maxNo) == SQLITE_ROW && sqlite3_column_type(maxNo, 0) != SQLITE_NULL) {
            const QString last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(maxNo, 0)));
            // After JH24031500007 the digits 24031500007 plus 1 give JH24031500008. Padding to 11
            // digits restores a leading zero of the year, as in 050315, which the conversion to a
            // number drops.
            number = prefix + QString::number(last.mid(2).toLongLong() + 1).rightJustified(11, u'0');
        } else {
            number = key + QStringLiteral("00001");
        }
        // SQLite refuses new bindings on a statement that is still in mid-step, so it is reset
        // before the next bill.
        sqlite3_reset(maxNo);

        double billSum = 0;
        for (int l = 0; l < Lines; ++l) billSum += qtyOf(b, l) * priceOf(l);
        Raw::text(master, 1, number);
        Raw::text(master, 2, dateText);
        Raw::text(master, 3, QStringLiteral("S01"));
        Raw::text(master, 4, QStringLiteral("E01"));
        Raw::text(master, 5, userName);
        sqlite3_bind_double(master, 6, billSum);
        r.run(master);
        for (int l = 0; l < Lines; ++l) {
            const QString goods = goodsOf(b, l);
            const double qty = qtyOf(b, l);
            const double price = priceOf(l);
            const double sum = qty * price;
            Raw::text(line, 1, number);
            sqlite3_bind_int(line, 2, l + 1);
            Raw::text(line, 3, goods);
            Raw::text(line, 4, QStringLiteral("01"));
            sqlite3_bind_double(line, 5, qty);
            sqlite3_bind_double(line, 6, price);
            sqlite3_bind_double(line, 7, sum);
            sqlite3_bind_double(line, 8, price);
            sqlite3_bind_double(line, 9, sum);
            r.run(line);

            Raw::text(readStock, 1, goods);
            Raw::text(readStock, 2, QStringLiteral("01"));
            if (sqlite3_step(readStock) == SQLITE_ROW) {
                // The columns are read out before the reset, which ends access to the row.
                const sqlite3_int64 id = sqlite3_column_int64(readStock, 0);
                const double q = sqlite3_column_double(readStock, 1) + qty;
                double p = sqlite3_column_double(readStock, 2);
                const double c = sqlite3_column_double(readStock, 3) + sum;
                sqlite3_reset(readStock);
                // Moving average: G000 enters with 1 piece for 2.5; bill 25 adds 8 for 20, so 22.5
                // / 9 = 2.5 is the new price. A quantity of zero keeps the old price instead of
                // dividing by it.
                if (q != 0) p = core::RoundHalfAway(priceDeci, c / q);
                sqlite3_bind_double(updateStock, 1, q);
                sqlite3_bind_double(updateStock, 2, p);
                sqlite3_bind_double(updateStock, 3, core::RoundHalfAway(4, c));
                sqlite3_bind_int64(updateStock, 4, id);
                r.run(updateStock);
            } else {
                sqlite3_reset(readStock);
                // First purchase of an item. With no stock rows to begin with, this happens in the
                // first 25 bills, after which the updates take over.
                Raw::text(insertStock, 1, goods);
                Raw::text(insertStock, 2, QStringLiteral("01"));
                sqlite3_bind_double(insertStock, 3, qty);
                sqlite3_bind_double(insertStock, 4, core::RoundHalfAway(priceDeci, sum / qty));
                sqlite3_bind_double(insertStock, 5, core::RoundHalfAway(4, sum));
                r.run(insertStock);
            }

            Raw::text(ledger, 1, dateText);
            Raw::text(ledger, 2, number);
            Raw::text(ledger, 3, QStringLiteral("进货入仓"));
            Raw::text(ledger, 4, goods);
            Raw::text(ledger, 5, QStringLiteral("01"));
            sqlite3_bind_double(ledger, 6, qty);
            sqlite3_bind_double(ledger, 7, price);
            // InCostSum and InSum get the same amount, because the goods come in at their purchase
            // price.
            sqlite3_bind_double(ledger, 8, sum);
            sqlite3_bind_double(ledger, 9, sum);
            Raw::text(ledger, 10, QStringLiteral("从【供应商】进货"));
            sqlite3_bind_int(ledger, 11, l + 1);
            Raw::text(ledger, 12, QStringLiteral("S01"));
            Raw::text(ledger, 13, QStringLiteral("供应商"));
            Raw::text(ledger, 14, QStringLiteral("E01"));
            Raw::text(ledger, 15, QStringLiteral("张三"));
            r.run(ledger);
        }
        Raw::text(fundDelete, 1, number);
        r.run(fundDelete);
        Raw::text(fundInsert, 1, dateText);
        Raw::text(fundInsert, 2, QStringLiteral("库存商品"));
        Raw::text(fundInsert, 3, QStringLiteral("从【供应商】进货"));
        Raw::text(fundInsert, 4, QString());
        Raw::text(fundInsert, 5, number);
        Raw::text(fundInsert, 6, QStringLiteral("供应商"));
        sqlite3_bind_double(fundInsert, 7, billSum);
        sqlite3_bind_double(fundInsert, 8, 0);
        Raw::text(fundInsert, 9, QStringLiteral("采购进货"));
        Raw::text(fundInsert, 10, QStringLiteral("S01"));
        Raw::text(fundInsert, 11, QStringLiteral("供应商"));
        Raw::text(fundInsert, 12, QStringLiteral("E01"));
        Raw::text(fundInsert, 13, QStringLiteral("张三"));
        Raw::text(fundInsert, 14, userName);
        r.run(fundInsert);
        commit.start();
        r.exec("COMMIT");
        t.commitNs += commit.nsecsElapsed();
    }
    t.totalNs = total.nsecsElapsed();
    return t;
}

// 2,000 bills in 4 s give 500. A time of zero or less gives 0 instead of a division by zero.
double billsPerSecond(qint64 ns)
{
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
        // The better run is picked by total time, commits included, and its own commit time is
        // subtracted below, so figures of different runs are not mixed.
        const Timing layer = better(layer1, runLayer());
        const Timing raw = better(raw1, runRaw());
        bench::printFigure("layer_bills_per_second", billsPerSecond(layer.totalNs));
        bench::printFigure("raw_bills_per_second", billsPerSecond(raw.totalNs));
        bench::printFigure("per_bill_ratio", double(layer.totalNs) / double(raw.totalNs));
        const qint64 layerWork = layer.totalNs - layer.commitNs;
        const qint64 rawWork = raw.totalNs - raw.commitNs;
        bench::printFigure("layer_bills_per_second_without_commit", billsPerSecond(layerWork));
        bench::printFigure("raw_bills_per_second_without_commit", billsPerSecond(rawWork));
        // Time of the program's path over time of the raw path: 1.5 means half as much time again
        // per bill, so lower is better.
        bench::printFigure("ratio", double(layerWork) / double(rawWork));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
