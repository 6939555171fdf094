// Saves 3,000 receipts of client "C01", each settling three sales bills of 100 in full into
// "现金", each in one transaction: once through the receipt's own save path (FundBillStore, as the
// window saves), once through raw prepared statements of SQLite's C API writing the same rows
// (number, master row, ledger row, account balance, three allocation lines), each on a fresh
// account set. Prints receipts per second of both and their ratio with full sync, then the same
// comparison with the commit's disk sync taken out (a commit with full sync costs milliseconds
// and would hide the rest) as the last line "ratio".

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/SaveComparison.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "money/FundBillStore.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>

namespace {

// The seeding and both timed loops run on this count, so every receipt finds its own bills. The
// raw side's numbers leave five digits for the day's counter, which 3,000 receipts in one day stay
// well below.
constexpr int Receipts = 3000;
constexpr int PerReceipt = 3;
// The session, the receipts and the date digits of the raw side's numbers all take this day.
const QDate BusinessDate(2024, 3, 15);

QString saleOf(int receipt, int line)
{
    return QStringLiteral("XS2403%1").arg(receipt * PerReceipt + line, 7, 10, QLatin1Char('0'));
}

// Seeds the set in its constructor, after the base has opened the session, so both sides start
// from the same rows and the seeding stays outside their timers.
struct BenchSession : bench::BenchSession {
    BenchSession(bench::BenchInstallation& inst, bool fullSync) : bench::BenchSession(inst, BusinessDate, fullSync)
    {
        core::Session().AcctSettings.Billfmt = 0;
        db::Connection& c = connection();
        db::Transaction tx(c);
        db::Statement sale(c, QStringLiteral("INSERT INTO GoodsOut (BillNo, Dates, Client, TotalSum, DecSum) "
                                             "VALUES (:b, '2024-03-01', 'C01', 100, 0)"));
        for (int r = 0; r < Receipts; ++r)
            for (int l = 0; l < PerReceipt; ++l) {
                sale.bind(QStringLiteral(":b"), saleOf(r, l));
                sale.execute();
            }
        // These codes and names come back in header() and as literals in the raw statements;
        // change them together.
        c.execute(QStringLiteral("INSERT INTO Client (Id, Name, IsClient) VALUES ('C01', '客户甲', 1)"));
        c.execute(QStringLiteral("INSERT INTO Operationer (Id, Name) VALUES ('E01', '张三')"));
        c.execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 0)"));
        tx.commit();
    }
};

money::FundHeader header()
{
    money::FundHeader h;
    h.Dates = BusinessDate;
    h.Partner = QStringLiteral("C01");
    h.PartnerName = QStringLiteral("客户甲");
    h.Clerk = QStringLiteral("E01");
    h.ClerkName = QStringLiteral("张三");
    h.AccountNo = QStringLiteral("现金");
    // Equals the sum of the ThisPay values of the receipt's lines, 3 * 100 = 300.
    h.Amount = 100 * PerReceipt;
    return h;
}

qint64 runLayer(bool fullSync)
{
    bench::BenchInstallation inst;
    BenchSession session(inst, fullSync);
    money::FundBillStore store(session.dm->ADOConnection1, money::FundKind::Receipt());
    const money::FundHeader h = header();
    QElapsedTimer total;
    total.start();
    for (int r = 0; r < Receipts; ++r) {
        // The rows are built inside the timed loop, so their cost counts towards the save path.
        QList<money::AllocationRow> rows;
        for (int l = 0; l < PerReceipt; ++l) {
            money::AllocationRow row;
            row.BillNo = saleOf(r, l);
            row.Dates = QStringLiteral("2024-03-01");
            row.TotalSum = 100;
            row.NotPay = 100;
            row.ThisPay = 100;
            rows.append(row);
        }
        // Any result but Done ends the run, since a refused save would count as a fast one.
        if (store.Save(QString(), h, rows) != money::FundBillStore::Result::Done) throw std::runtime_error("save failed");
    }
    return total.nsecsElapsed();
}

using Raw = bench::RawSqlite;

qint64 runRaw(bool fullSync)
{
    bench::BenchInstallation inst;
    BenchSession session(inst, fullSync);
    // The statements run on the session's own connection, so fullSync governs this side too.
    Raw r(session.dm->ADOConnection1.handle());
    const QString userName = core::Session().CurUserName;
    const QString key = QStringLiteral("sk") + BusinessDate.toString(QStringLiteral("yyMMdd"));
    // The day's numbers lie in the half-open range from key to high: raising the last character
    // turns sk240315 into sk240316. A day ending in 9 works too, as the next character, a colon,
    // sorts after every digit. NOCASE in the query lets the lower-case key match the stored SK.
    QString high = key;
    high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
    const QString dateText = BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));
    const double amount = 100 * PerReceipt;

    sqlite3_stmt* prefix = r.prepare("SELECT BillType FROM BillType WHERE BillCode = 'GoodsGet'");
    sqlite3_stmt* maxNo = r.prepare(
        "SELECT max(FundBillNo) FROM GoodsGet WHERE FundBillNo >= ?1 COLLATE NOCASE AND FundBillNo < ?2 COLLATE NOCASE");
    sqlite3_stmt* master = r.prepare("INSERT INTO GoodsGet (FundBillNo, Dates, Client, PaySum, AccountNo, Clerk, "
                                     "Department, OriginalNo, Remarks, Operator, Isover, PayType) "
                                     "VALUES (?1, ?2, 'C01', ?3, '现金', 'E01', '', '', '', ?4, 1, NULL)");
    // A new number has no ledger row yet, so this removes nothing, but its lookup is part of the
    // timed work.
    sqlite3_stmt* fundDelete = r.prepare("DELETE FROM FundGetPayDlt WHERE FundBillNo = ?1");
    sqlite3_stmt* balance = r.prepare("UPDATE AccountSet SET BalanceSum = BalanceSum + ?1 WHERE Id = '现金'");
    sqlite3_stmt* fundInsert = r.prepare("INSERT INTO FundGetPayDlt (Dates, AccountNo, Brief, OriginalNo, FundBillNo, Name, "
                                         "GetSum, PaySum, Optype, Client, ClientName, Clerk, ClerkName, Operator) "
                                         "VALUES (?1, '现金', ?2, '', ?3, '客户甲', ?4, 0, '收款单', 'C01', '客户甲', "
                                         "'E01', '张三', ?5)");
    sqlite3_stmt* line = r.prepare("INSERT INTO DetailGet (FundBillNo, BillNo, Dates, TotalSum, DecSum, BePay, NotPay, "
                                   "ThisPay, ThisDecSum) VALUES (?1, ?2, '2024-03-01', 100, 0, 0, 100, 100, 0)");
    const QString brief = QStringLiteral("【现金】收到【客户甲】款 :张三:");

    QElapsedTimer total;
    total.start();
    for (int b = 0; b < Receipts; ++b) {
        // Takes the write lock before the highest number is read, so no other writer can use the
        // same number in between.
        r.exec("BEGIN IMMEDIATE");
        // Only the row's presence is checked; the number below is built with a literal SK.
        if (sqlite3_step(prefix) != SQLITE_ROW) throw std::runtime_error("no prefix");
        sqlite3_reset(prefix);
        Raw::text(maxNo, 1, key);
        Raw::text(maxNo, 2, high);
        QString number;
        // max() without GROUP BY returns a row even when nothing matches, holding NULL, so the
        // first receipt is recognised by the type.
        if (sqlite3_step(maxNo) == SQLITE_ROW && sqlite3_column_type(maxNo, 0) != SQLITE_NULL) {
            const QString last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(maxNo, 0)));
            // SK24031500001 gives 24031500001 + 1 and so SK24031500002. The value needs 64 bits,
            // and the padding to 11 digits restores the leading zero of a year such as 09.
            number = QStringLiteral("SK") + QString::number(last.mid(2).toLongLong() + 1).rightJustified(11, u'0');
        } else {
            number = QStringLiteral("SK") + key.mid(2) + QStringLiteral("00001");
        }
        // Comes after the text was copied into number, because a reset invalidates the column's
        // pointer; without it the next round could not bind its parameters.
        sqlite3_reset(maxNo);
        Raw::text(master, 1, number);
        Raw::text(master, 2, dateText);
        sqlite3_bind_double(master, 3, amount);
        Raw::text(master, 4, userName);
        r.run(master);
        Raw::text(fundDelete, 1, number);
        r.run(fundDelete);
        sqlite3_bind_double(balance, 1, amount);
        r.run(balance);
        Raw::text(fundInsert, 1, dateText);
        Raw::text(fundInsert, 2, brief);
        Raw::text(fundInsert, 3, number);
        sqlite3_bind_double(fundInsert, 4, amount);
        Raw::text(fundInsert, 5, userName);
        r.run(fundInsert);
        for (int l = 0; l < PerReceipt; ++l) {
            Raw::text(line, 1, number);
            Raw::text(line, 2, saleOf(b, l));
            r.run(line);
        }
        // One commit per receipt, so each pays for its own disk sync as a single save does.
        r.exec("COMMIT");
    }
    return total.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    // Both functions have the same type, so the compiler would not notice them swapped; the raw
    // one goes first.
    return bench::compareSaves("receipts", "receipt", Receipts, runRaw, runLayer);
}
