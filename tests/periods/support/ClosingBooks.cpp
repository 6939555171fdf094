/*
 * Fills a test database with two months of bills for a month closing to sum. The base comes first:
 * lists, openings, the start date of the accounts and the business date. January's bills and then
 * February's are saved on top of it. Most go through two helpers that take a ready fixture bill
 * and change its date and amounts, while the price change and the assembly bill are put together
 * here from their rules objects. The session is shared state: the money helper moves its business
 * date for each save and then puts back the date the base set.
 */
#include "tests/periods/support/ClosingBooks.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "stock/count/ChgPriceRules.h"
#include "stock/production/CombBillRules.h"
#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/ledgers/support/MoneyBooks.h"
#include "tests/queries/support/SaveBill.h"

namespace test
{

namespace
{

using ledgers::GoodsBillKind;
using ledgers::MoneyBillKind;

// Sums is worked out here, so a line cannot disagree with its own quantity and price: 20 at 5
// gives 100, and 2 at 4.37 gives 8.74.
bills::BillRecord line(const char* goods, double quantity, double price, const char* storage = "S1")
{
    bills::BillRecord r;
    r.set(QStringLiteral("GoodsId"), QString::fromLatin1(goods));
    r.set(QStringLiteral("StorageNo"), QString::fromLatin1(storage));
    r.set(QStringLiteral("Quantity"), quantity);
    r.set(QStringLiteral("Price"), price);
    r.set(QStringLiteral("Sums"), core::RoundHalfAway(2, quantity * price));
    r.set(QStringLiteral("CostPrice"), 0);
    return r;
}

// Discount and payment replace the fixture's own values even when left out, so a call with a date
// alone saves a bill with 0 for both.
void goods(db::Connection& c, GoodsBillKind kind, const QDate& date, double discount = 0,
           double pay = 0)
{
    FixtureBill bill = TwoLineBill(kind);
    bill.date = date;
    bill.discount = discount;
    bill.pay = pay;
    SaveBill(c, bill, false);
}

// Each bill is entered on its own day, as a bank transfer must be (it is refused outside the
// business month); the business date goes back to 15 March afterwards.
void money(db::Connection& c, MoneyBillKind kind, const QDate& date, double amount = 100)
{
    core::Session().BusinessDate = date;
    MoneyFixture bill = MoneyBillOf(kind);
    bill.date = date;
    bill.amount = amount;
    SaveMoneyBill(c, bill);
    // The date put back is a fixed one, not the one found on entry; it must stay equal to the date
    // InstallClosingBase sets.
    core::Session().BusinessDate = QDate(2024, 3, 15);
}

} // namespace

void InstallClosingBase(db::Connection& c)
{
    InstallBrowserBooks(c);
    InstallMoneyBooks(c);
    // C1 has to be there already, so the two installs run first; an UPDATE that finds no row
    // changes nothing and raises no error.
    c.execute("UPDATE Client SET IsSupplier = 1, FirstOwe = 20, SFirstOwe = 5 WHERE Id = 'C1'");
    c.execute("INSERT INTO Client (Id, Name, IsClient, IsSupplier, FirstOwe) VALUES ('C2', "
              "'客户乙', 1, 0, 30)");
    // The start date is held twice, in the table and in the session's settings, and both must name
    // the same day.
    c.execute("UPDATE AcctInfo SET StartDate = '2024-01-01'");
    core::Session().AcctSettings.StartDate = QDate(2024, 1, 1);
    core::Session().BusinessDate = QDate(2024, 3, 15);
}

void SaveJanuaryBills(db::Connection& c)
{
    // The last two arguments are discount and payment: 4 off this purchase, and 20 paid on the
    // sale below.
    goods(c, GoodsBillKind::Purchase, {2024, 1, 5}, 4);
    goods(c, GoodsBillKind::Sale, {2024, 1, 10}, 0, 20);
    goods(c, GoodsBillKind::OtherIn, {2024, 1, 15});
    money(c, MoneyBillKind::Receipt, {2024, 1, 20}, 30);
    money(c, MoneyBillKind::Fare, {2024, 1, 25});
    money(c, MoneyBillKind::AddYs, {2024, 1, 26});

    stock::ChgPriceRules price;
    price.Header.Dates = QDate(2024, 1, 28);
    price.Header.StorageNo = QStringLiteral("S2");
    price.Header.StorageName = QStringLiteral("二号仓");
    price.Header.Clerk = QStringLiteral("Y1");
    price.Header.ClerkName = QStringLiteral("王五");
    bills::BillRecord revalued = line("G1", 20, 5, "S2");
    revalued.set(QStringLiteral("Price1"), 4.5);
    // The header total is taken from the line (20 at 5, so 100) and follows it if the line is
    // changed.
    price.Header.TotalSum = revalued.number(QStringLiteral("Sums"));
    SaveNewBill(c, price, QStringLiteral("GoodsChgPrice"), QStringLiteral("DetailChgPrice"),
                {{revalued}});
}

void SaveFebruaryBills(db::Connection& c)
{
    goods(c, GoodsBillKind::PurchaseReturn, {2024, 2, 2}, 1);
    goods(c, GoodsBillKind::Sale, {2024, 2, 3});
    goods(c, GoodsBillKind::SalesReturn, {2024, 2, 4}, 2);
    goods(c, GoodsBillKind::OtherOut, {2024, 2, 6});
    goods(c, GoodsBillKind::Transfer, {2024, 2, 7});
    goods(c, GoodsBillKind::Count, {2024, 2, 8});
    goods(c, GoodsBillKind::MatOut, {2024, 2, 9});
    goods(c, GoodsBillKind::MatIn, {2024, 2, 10});
    goods(c, GoodsBillKind::ProdIn, {2024, 2, 11});
    money(c, MoneyBillKind::Payment, {2024, 2, 12}, 40);
    money(c, MoneyBillKind::Income, {2024, 2, 13});
    money(c, MoneyBillKind::Outcome, {2024, 2, 14});
    money(c, MoneyBillKind::Bank, {2024, 2, 15}, 50);
    money(c, MoneyBillKind::DecYf, {2024, 2, 16});
    money(c, MoneyBillKind::AddZj, {2024, 2, 17});

    stock::CombBillRules comb;
    comb.Header.Dates = QDate(2024, 2, 20);
    comb.Header.Clerk = QStringLiteral("Y1");
    comb.Header.ClerkName = QStringLiteral("王五");
    comb.Header.StorageOut = QStringLiteral("S1");
    comb.Header.StorageIn = QStringLiteral("S2");
    // Both totals restate the lines saved below: 1 at 8.74 in, 2 at 4.37 out. A new price or
    // quantity there must be carried over here.
    comb.Header.TotalInSum = 8.74;
    comb.Header.TotalOutSum = 8.74;
    // The storages agree with the header: G2 carries StorageIn, S2, and G1 carries StorageOut
    // through the default S1.
    SaveNewBill(c, comb, QStringLiteral("GoodsComb"), stock::kCombInTable,
                {{line("G2", 1, 8.74, "S2")}, {line("G1", 2, 4.37)}}, {stock::kCombOutTable});
}

void InstallClosingBooks(db::Connection& c)
{
    InstallClosingBase(c);
    SaveJanuaryBills(c);
    SaveFebruaryBills(c);
}

} // namespace test
