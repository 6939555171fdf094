// Another workstation for the server-only tests: a separate process with the account set open as
// the program has it after login.
//
//   server_workstation <data folder> save <clerk> <bills>
//       once logged in says "ready" and waits for a line on its standard input, then saves
//       purchase and sales bills of the same goods through the bills' own save path, in turns;
//       exit code 0 when every bill was saved.
//   server_workstation <data folder> hold [write]
//       keeps the set open (with "write", inside a half-written bill's transaction), says
//       "ready" on its standard output and waits to be killed.

#include "bills/base/BillStore.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/sys/Process.h"
#include "sales/SalesBillRules.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <unistd.h>

namespace {

const QDate BusinessDate(2024, 3, 15);
constexpr int GoodsCount = 4;
constexpr int Lines = 3;

void logIn(core::TDMData& dm, const QString& dataFolder)
{
    core::TSession& s = core::Session();
    s.ProgramPath = QDir::cleanPath(dataFolder + QStringLiteral("/../..")) + u'/';
    s.DataPath = dataFolder;
    s.BusinessDate = BusinessDate;
    dm.OpenFolder(dataFolder);
    s.CurUserCode = QStringLiteral("Admin");
    s.CurUserName = dm.ADOConnection1.scalar(QStringLiteral("SELECT UseName FROM SystemUser WHERE UseCode = 'Admin'"))
                        .toString();
    core::LoadAcctSettings();
    s.BusinessMonthOpen = core::IsMonthOpen(BusinessDate);
}

// Line l of bill b: every bill touches most of the goods, so the two workstations meet on them.
QList<bills::BillRecord> linesOf(int b, double price, double* total)
{
    QList<bills::BillRecord> lines;
    *total = 0;
    for (int l = 0; l < Lines; ++l) {
        const double qty = 1 + (b + l) % 3;
        bills::BillRecord r;
        r.set(QStringLiteral("GoodsId"), QStringLiteral("G%1").arg((b + l) % GoodsCount));
        r.set(QStringLiteral("GoodsName"), QStringLiteral("商品%1").arg((b + l) % GoodsCount));
        r.set(QStringLiteral("StorageNo"), QStringLiteral("01"));
        r.set(QStringLiteral("Quantity"), qty);
        r.set(QStringLiteral("Price"), price);
        r.set(QStringLiteral("Rebate"), 0.0);
        r.set(QStringLiteral("TaxRate"), 0.0);
        r.set(QStringLiteral("Sums"), qty * price);
        r.set(QStringLiteral("TaxSums"), 0.0);
        *total += qty * price;
        lines << r;
    }
    return lines;
}

bool savePurchase(db::Connection& c, int b, const QString& clerk)
{
    bills::PurchaseBillRules rules;
    double total = 0;
    const QList<bills::BillRecord> lines = linesOf(b, 2 + b % 3, &total);
    bills::PurchaseHeader& h = rules.Header;
    h.Dates = BusinessDate;
    h.Supplier = QStringLiteral("S01");
    h.SupplierName = QStringLiteral("供应商甲");
    h.Clerk = clerk;
    h.ClerkName = clerk;
    h.StorageNo = QStringLiteral("01");
    h.StorageName = QStringLiteral("一号仓");
    h.TotalSum = total;
    h.PayText = b % 2 ? QString::number(total) : QString();
    h.AccountNo = b % 2 ? QStringLiteral("现金") : QString();
    h.DecSumText = QStringLiteral("0");
    h.CurrentGoodsName = lines.first().text(QStringLiteral("GoodsName"));
    bills::BillStore store(c, rules);
    store.MasterTable = QStringLiteral("GoodsIn");
    store.DetailTable = QStringLiteral("DetailGsIn");
    return store.Save(QString(), {lines}) == bills::BillStore::Result::Done;
}

bool saveSale(db::Connection& c, int b, const QString& clerk)
{
    sales::SalesBillRules rules;
    double total = 0;
    const QList<bills::BillRecord> lines = linesOf(b, 9, &total);
    sales::SalesHeader& h = rules.Header;
    h.Dates = BusinessDate;
    h.Client = QStringLiteral("C01");
    h.ClientName = QStringLiteral("客户甲");
    h.Clerk = clerk;
    h.ClerkName = clerk;
    h.StorageNo = QStringLiteral("01");
    h.StorageName = QStringLiteral("一号仓");
    h.TotalSum = total;
    h.PayText = b % 2 ? QString::number(total) : QString();
    h.AccountNo = b % 2 ? QStringLiteral("现金") : QString();
    h.LastGoodsName = lines.last().text(QStringLiteral("GoodsName"));
    bills::BillStore store(c, rules);
    store.MasterTable = QStringLiteral("GoodsOut");
    store.DetailTable = QStringLiteral("DetailGsO");
    return store.Save(QStringLiteral("新单"), {lines}) == bills::BillStore::Result::Done;
}

void sayReady()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled()
{
    sayReady();
    for (;;) pause();
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <data folder> save <clerk> <bills> | hold [write]\n", argv[0]);
        return 2;
    }
    try {
        core::TDMData dm;
        logIn(dm, args.at(1));
        db::Connection& c = dm.ADOConnection1;
        if (args.at(2) == u"hold") {
            if (args.value(3) == u"write") {
                c.beginTrans();
                c.execute(QStringLiteral("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH-HALF', '2024-03-15')"));
            }
            waitToBeKilled();
        }
        const QString clerk = args.value(3);
        const int bills = args.value(4).toInt();
        sayReady();
        char go[16];
        if (!std::fgets(go, sizeof go, stdin)) return 2;
        for (int b = 0; b < bills; ++b) {
            if (!(b % 2 ? saveSale(c, b, clerk) : savePurchase(c, b, clerk))) {
                std::fprintf(stderr, "%s: bill %d was not saved\n", qPrintable(clerk), b);
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
