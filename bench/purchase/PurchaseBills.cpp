/*
 * Makes repeatable purchase bills and saves them through the bill rules. A PurchaseSession comes
 * first: it sets up the global session, opens the data folder and inserts the goods, suppliers,
 * storages, clerk and cash account the bills refer to. The content of a bill follows from its
 * number alone, so a caller can work out again what was saved. prepareRules fills the header
 * fields the bills share, makeStore ties a store to those rules, and saveBill then checks and
 * saves one bill at a time.
 */
#include "bench/purchase/PurchaseBills.h"

#include "bills/purchase/PurchaseChecks.h"
#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"

#include <stdexcept>

namespace bench::purchase {

LineData lineOf(int bill, int line)
{
    LineData d;
    // The remainder keeps the number within the goods the session inserts, and the id is padded
    // the same way there.
    const int g = (bill * Lines + line * 7) % GoodsCount;
    d.goods = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
    d.goodsName = QStringLiteral("商品") + d.goods;
    d.storage = (bill + line) % 2 ? QStringLiteral("02") : QStringLiteral("01");
    d.qty = 1 + (bill + line) % 9;
    d.price = 2.5 + (bill + 3 * line) % 7;
    // `sums` includes the tax and `taxSums` is the tax alone; each is rounded from the unrounded
    // product.
    d.sums = core::RoundHalfAway(2, d.qty * d.price * (1 + TaxRate));
    d.taxSums = core::RoundHalfAway(2, d.qty * d.price * TaxRate);
    return d;
}

// Wraps around after Suppliers bills. The session calls it with 0 to Suppliers - 1 to insert each
// supplier once, so a bill's supplier exists.
QString supplierOf(int bill)
{
    return QStringLiteral("S%1").arg(bill % Suppliers, 2, 10, QLatin1Char('0'));
}

// Even bills are paid in full from the cash account, odd ones carry no payment and no account.
bool paid(int bill)
{
    return bill % 2 == 0;
}

// Resets the global session first, so nothing from an earlier one remains. The data folder must be
// set before OpenFolder, and the user's name can only be read once the connection is open.
PurchaseSession::PurchaseSession(const QString& installationFolder)
{
    core::ResetSession();
    core::TSession& s = core::Session();
    s.ProgramPath = installationFolder;
    s.ServerPath = installationFolder;
    s.DataPath = core::setDataFolder(installationFolder, QStringLiteral("B01"));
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
    db::Connection& c = dm->ADOConnection1;
    // One commit covers all the master rows instead of one per insert.
    db::Transaction tx(c);
    db::Statement goods(c, QStringLiteral("INSERT INTO Goods (Id, Name, LastInPrice, InPrice) VALUES (:i, :n, 3, 3)"));
    for (int g = 0; g < GoodsCount; ++g) {
        const QString id = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
        goods.bind(QStringLiteral(":i"), id);
        goods.bind(QStringLiteral(":n"), QStringLiteral("商品") + id);
        goods.execute();
    }
    db::Statement supplier(c, QStringLiteral("INSERT INTO Client (Id, Name, IsSupplier) VALUES (:i, :n, 1)"));
    for (int k = 0; k < Suppliers; ++k) {
        supplier.bind(QStringLiteral(":i"), supplierOf(k));
        supplier.bind(QStringLiteral(":n"), QStringLiteral("供应商") + supplierOf(k));
        supplier.execute();
    }
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '一号仓'), ('02', '二号仓')"));
    c.execute(QStringLiteral("INSERT INTO Operationer (Id, Name) VALUES ('E01', '张三')"));
    // The id must match the account that saveBill names for paid bills.
    c.execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 1000000)"));
    tx.commit();
}

PurchaseSession::~PurchaseSession()
{
    // The data module goes while the session it was opened under still stands.
    dm.reset();
    core::ResetSession();
}

void prepareRules(bills::PurchaseBillRules& rules)
{
    bills::PurchaseHeader& h = rules.Header;
    h.Dates = BusinessDate;
    h.Clerk = QStringLiteral("E01");
    h.ClerkName = QStringLiteral("张三");
    h.FormType = QStringLiteral("发票");
    h.StorageNo = QStringLiteral("01");
    h.StorageName = QStringLiteral("一号仓");
}

// The store must be built over the same rules object that saveBill fills, since Save is handed
// only the lines.
bills::BillStore makeStore(db::Connection& c, bills::PurchaseBillRules& rules)
{
    bills::BillStore store(c, rules);
    store.MasterTable = QStringLiteral("GoodsIn");
    store.DetailTable = QStringLiteral("DetailGsIn");
    return store;
}

void saveBill(db::Connection& c, bills::BillStore& store, bills::PurchaseBillRules& rules, int b)
{
    bills::PurchaseHeader& h = rules.Header;
    // What the window hands over: its header and its lines.
    QList<bills::BillRecord> lines;
    double total = 0;
    for (int l = 0; l < Lines; ++l) {
        const LineData d = lineOf(b, l);
        bills::BillRecord r;
        r.set(QStringLiteral("GoodsId"), d.goods);
        r.set(QStringLiteral("GoodsName"), d.goodsName);
        r.set(QStringLiteral("StorageNo"), d.storage);
        r.set(QStringLiteral("Quantity"), d.qty);
        r.set(QStringLiteral("Price"), d.price);
        r.set(QStringLiteral("Rebate"), 0.0);
        r.set(QStringLiteral("TaxRate"), TaxRate);
        r.set(QStringLiteral("Sums"), d.sums);
        r.set(QStringLiteral("TaxSums"), d.taxSums);
        lines.append(r);
        // Adds up amounts already rounded to two places; the total is rounded again where it is
        // used, to drop the residue of adding doubles.
        total += d.sums;
    }
    bills::PurchaseCheckInput check;
    check.BillDate = BusinessDate;
    check.SupplierText = supplierOf(b);
    check.PaymentText = paid(b) ? QString::number(core::RoundHalfAway(2, total)) : QString();
    check.AccountNo = paid(b) ? QStringLiteral("现金") : QString();
    check.Lines = lines;
    // Checked before the header is touched, so a refused bill throws without reaching the store.
    if (!bills::CheckPurchaseBill(c, check)) throw std::runtime_error("a purchase bill was refused");
    h.Supplier = supplierOf(b);
    h.SupplierName = QStringLiteral("供应商") + h.Supplier;
    h.TotalSum = core::RoundHalfAway(2, total);
    // Written for unpaid bills too, as the header is reused and would otherwise keep the payment
    // of the bill before.
    h.PayText = paid(b) ? QString::number(h.TotalSum) : QString();
    h.DecSumText = QStringLiteral("0");
    h.AccountNo = paid(b) ? QStringLiteral("现金") : QString();
    h.CurrentGoodsName = lineOf(b, 0).goodsName;
    if (store.Save(QString(), {lines}) != bills::BillStore::Result::Done)
        throw std::runtime_error("a purchase bill was not saved");
}

} // namespace bench::purchase
