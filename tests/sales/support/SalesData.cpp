/*
 * Seeds the sales account set and saves or deletes bills through BillStore without a window.
 * InstallSalesData goes first, since the lines and headers built here name its rows. A test makes
 * lines with SalesLine, totals them with SalesHeaderFor, and passes lines and rules to
 * SaveSalesBill. The results are then read back from the detail, stock and account tables.
 */
#include "tests/sales/support/SalesData.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace test {

void InstallSalesData(db::Connection& c)
{
    // A1's six prices all differ, so a test can tell from the amount which one was taken. Its
    // stock value is 10 * 6 = 60, in the opening columns too.
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice, SinglePrice, BatchPrice, SalePrice1, "
        "SalePrice2, QtyRate, Unit1) values "
        "('A1', '苹果', '斤', '一级', 5, 5.5, 30, 22, 28, 26, 12, '箱'), "
        "('A2', '香蕉', '斤', '', 3, 0, 10, 8, 9, 9, 0, '')",
        "insert into Goods (Id, Name, Unit, GsProp, SinglePrice) values ('S9', '安装费', '次', '服务/劳务', 50)",
        "insert into Storage (Id, Name) values ('A', '一号仓'), ('B', '二号仓')",
        "insert into Client (Id, Name, IsClient, Addr) values ('C1', '客户甲', 1, '北京路1号'), ('C2', '客户乙', 1, '')",
        "insert into Operationer (Id, Name) values ('Y1', '王五')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 1000), ('银行', 500)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) values "
        "('A1', 'A', 10, 6, 60, 10, 6, 60)",
    };
    for (const char* sql : statements) {
        // The literals hold Chinese text as narrow strings, so they are decoded as UTF-8.
        c.execute(QString::fromUtf8(sql));
    }
    // The session outlives this call, so the false and zero values are written out too and nothing
    // set earlier carries over.
    core::TAcctSettings& a = core::Session().AcctSettings;
    a.SumDeci = 2;
    a.PriceDeci = 2;
    a.QuantDeci = 2;
    a.Ischeck = false;
    a.IfExcess = false;
    a.IfTaxPrice = false;
    a.IsNoHint = false;
    a.isselacct = false;
    a.Billfmt = 0;
    a.StartDate = QDate(2024, 1, 1);
}

bills::BillRecord SalesLine(const QString& goods, double quantity, double price, const QString& storage)
{
    bills::BillRecord r;
    r.set(QStringLiteral("GoodsId"), goods);
    r.set(QStringLiteral("StorageNo"), storage);
    r.set(QStringLiteral("Quantity"), quantity);
    r.set(QStringLiteral("Price"), price);
    r.set(QStringLiteral("Rebate"), 0);
    r.set(QStringLiteral("TaxRate"), 0);
    // Rounded to the 2 decimals InstallSalesData sets, whatever a test changes SumDeci to later:
    // 0.5 * 0.25 = 0.125 is stored as 0.13.
    r.set(QStringLiteral("Sums"), core::RoundHalfAway(2, quantity * price));
    r.set(QStringLiteral("TaxSums"), 0);
    return r;
}

QList<bills::BillRecord> StoredSalesLines(db::Connection& c, const QString& number)
{
    // Id breaks ties in ItemIndex, so the order is the same on each read. The records hold all the
    // table's columns, more than SalesLine sets; an unknown number gives an empty list.
    db::Statement st(c, QStringLiteral("SELECT * FROM DetailGsO WHERE BillNo = :n ORDER BY ItemIndex, Id"));
    st.bind(QStringLiteral(":n"), number);
    QList<bills::BillRecord> out;
    while (st.step()) out.append(bills::BillRecord::fromStatement(st));
    return out;
}

// With pay 0 both the payment text and the account stay empty, even if an account was passed.
// Lines with Sums 60 and 20 give TotalSum 80, and pay 50 gives the text "50" with the account.
sales::SalesHeader SalesHeaderFor(const QList<bills::BillRecord>& lines, double pay, const QString& account)
{
    sales::SalesHeader h;
    h.Dates = core::Session().BusinessDate;
    h.Client = QStringLiteral("C1");
    h.ClientName = QStringLiteral("客户甲");
    h.Clerk = QStringLiteral("Y1");
    h.ClerkName = QStringLiteral("王五");
    h.StorageNo = QStringLiteral("A");
    h.StorageName = QStringLiteral("一号仓");
    h.PayText = pay != 0 ? QString::number(pay) : QString();
    h.AccountNo = pay != 0 ? account : QString();
    for (const bills::BillRecord& l : lines) h.TotalSum += l.number(QStringLiteral("Sums"));
    return h;
}

namespace {

// Names the tables in one place, so save and delete act on the same detail table StoredSalesLines
// reads.
bills::BillStore storeFor(db::Connection& c, sales::SalesBillRules& rules)
{
    bills::BillStore s(c, rules);
    s.MasterTable = QStringLiteral("GoodsOut");
    s.DetailTable = QStringLiteral("DetailGsO");
    return s;
}

} // namespace

// The header is not a parameter, so the caller fills it in the rules beforehand. An empty return
// does not tell why the save stopped; pass result for that, as it is written on every outcome that
// returns.
QString SaveSalesBill(db::Connection& c, sales::SalesBillRules& rules, const QString& shown,
                      const QList<bills::BillRecord>& lines, bills::BillStore::Result* result)
{
    bills::BillStore s = storeFor(c, rules);
    const bills::BillStore::Result r = s.Save(shown, {lines});
    if (result) *result = r;
    // The number is asked of the store, since shown need not be the number the bill was saved
    // under.
    return r == bills::BillStore::Result::Done ? s.SavedNumber() : QString();
}

bills::BillStore::Result DeleteSalesBill(db::Connection& c, sales::SalesBillRules& rules, const QString& number)
{
    // A fresh store, so only the database and the caller's rules link this to an earlier save.
    bills::BillStore s = storeFor(c, rules);
    return s.Delete(number);
}

double StockQty(db::Connection& c, const QString& goods, const QString& storage)
{
    return c.scalar(QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"),
                    {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), storage}})
        .toDouble();
}

// Reads the balance kept on the account row, not a sum of movements; 现金 gives 1000 right after the
// seeding.
double Balance(db::Connection& c, const QString& account)
{
    return c.scalar(QStringLiteral("SELECT BalanceSum FROM AccountSet WHERE Id = :a"), {{QStringLiteral(":a"), account}})
        .toDouble();
}

} // namespace test
