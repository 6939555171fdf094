// What saving, editing and deleting a purchase bill writes, through the goods-bill save with the
// purchase rules: cost by invoice type, stock at the moving average, price memory, last purchase
// prices, order quantities, the payment bill with its ledger rows and the account balance, the
// undo of a stored bill, service lines, deferred posting, and a failure at every statement.

#include "bills/base/BillStore.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uFunction.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/bills/purchase/PurchaseData.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace bills;
using test::PurchaseLine;

namespace {

// Drives the save and delete of a bill without a window. The rules object and its header live as
// long as the test, while save() and remove() build a fresh store for each call. A header field
// changed by a test therefore stays changed for its later saves.
class PurchasePostingTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallPurchaseData(db());
        PurchaseHeader& h = rules.Header;
        h.Dates = QDate(2024, 3, 15);
        h.Supplier = "K1";
        h.SupplierName = QStringLiteral("华东五金");
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.StorageNo = "S1";
        h.StorageName = QStringLiteral("一号仓");
        h.FormType = QStringLiteral("发票");
        // An account is named even on bills without payment; it moves only when save() gets an
        // amount to pay.
        h.AccountNo = QStringLiteral("现金");
    }
    // The injected faults are not part of the fixture object, so without the reset a test that
    // stops early would pass its fault on to the next one.
    void TearDown() override { db::faults::reset(); }

    // Saves the lines under the number shown (empty: a new bill) with the payment and reduction
    // typed; the amount total is the lines' sum.
    QString save(const QString& shown, const QList<BillRecord>& lines, const QString& pay = QString(),
                 const QString& reduction = QString())
    {
        // The header survives between saves, so the total starts from zero each time.
        rules.Header.TotalSum = 0;
        for (const BillRecord& l : lines) rules.Header.TotalSum += l.number("Sums");
        rules.Header.PayText = pay;
        rules.Header.DecSumText = reduction;
        // Receives the goods' Id, not its name, which is why the ledger text expected further down
        // reads "【G1】".
        rules.Header.CurrentGoodsName = lines.isEmpty() ? QString() : lines.first().text("GoodsId");
        BillStore store(db(), rules);
        store.MasterTable = "GoodsIn";
        store.DetailTable = "DetailGsIn";
        result = store.Save(shown, {lines});
        // An empty string stands for a save that did not go through, so callers test for that; the
        // exact outcome stays in `result`.
        return result == BillStore::Result::Done ? store.SavedNumber() : QString();
    }
    BillStore::Result remove(const QString& number)
    {
        BillStore store(db(), rules);
        // The store is new, so both tables have to be named again before the delete.
        store.MasterTable = "GoodsIn";
        store.DetailTable = "DetailGsIn";
        return store.Delete(number);
    }
    // The stored lines with their Ids, as the window hands them over on an edit.
    QList<BillRecord> storedLines(const QString& number)
    {
        QList<BillRecord> out;
        // Sorted by position, so that lines[0] in a test is the first line of the bill. All
        // columns are read, which carries the Id along.
        db::Statement st(db(), "select * from DetailGsIn where BillNo = :n order by ItemIndex");
        st.bind(":n", number);
        while (st.step()) out.append(BillRecord::fromStatement(st));
        return out;
    }
    QStringList rows(const QString& sql, const db::Params& p = {}) { return test::Rows(db(), sql, p); }
    QStringList stock(const char* goods)
    {
        // One text per storage, sorted, so an expectation also shows that no other storage got a
        // row.
        return rows("select StorageNo, Quantity, CostPrice, CostSum, LastInPrice from GoodsStock where GoodsId = :g "
                    "order by StorageNo",
                    {{":g", goods}});
    }
    double balance(const char* account = "现金")
    {
        return db().scalar("select BalanceSum from AccountSet where Id = :a", {{":a", QString::fromUtf8(account)}})
            .toDouble();
    }
    void setStock(const char* goods, const char* storage, double qty, double price, double sum)
    {
        // The opening figures equal the current ones, so a quantity that no ledger row explains
        // counts as opening stock.
        db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
                     "FirstSum) values (:g, :s, :q, :p, :c, :q, :p, :c)",
                     {{":g", goods}, {":s", storage}, {":q", qty}, {":p", price}, {":c", sum}});
    }

    PurchaseBillRules rules;
    // Starts as a refusal, so a test that never saves cannot read a success here.
    BillStore::Result result = BillStore::Result::Refused;
    test::DialogScript script;
};

} // namespace

// Saves the same ten G1 under three invoice types and compares the cost on the line with the one
// in the stock ledger. The bill is removed after each case.
TEST_F(PurchasePostingTest, TheCostOfALineFollowsTheInvoiceType)
{
    // With "发票" the cost is the full 58.5, or 5.85 each; with "增值税发票" it is 58.5 - 8.5 = 50, or 5
    // each. For "收据" the two prices part: the line keeps the unit price 5, while the ledger has
    // 50.4 / 10 = 5.04.
    struct Case {
        const char* formType;
        double taxRate, sums, taxSums;
        double costSum, costPrice, ledgerPrice;
    } cases[] = {
        {"发票", 0.17, 58.5, 8.5, 58.5, 5.85, 5.85}, // the tax is part of the cost
        {"增值税发票", 0.17, 58.5, 8.5, 50, 5, 5},   // the tax is recoverable
        {"收据", 0, 50.4, 0, 50.4, 5, 5.04},         // without tax the cost price is the unit price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType);
        rules.Header.FormType = QString::fromUtf8(c.formType);
        const QString number = save("", {PurchaseLine("G1", 10, 5, c.sums, c.taxSums, c.taxRate)});
        ASSERT_FALSE(number.isEmpty());
        // The line was built without a storage, so the S1 stored with it comes from the header.
        EXPECT_EQ(rows("select CostSum, CostPrice, StorageNo, ItemIndex from DetailGsIn where BillNo = :n", {{":n", number}}),
                  QStringList{QStringLiteral("%1|%2|S1|1").arg(c.costSum).arg(c.costPrice)});
        EXPECT_EQ(rows("select OpType, Dates, GoodsId, StorageNo, InQty, Inprice, InCostSum, InSum, ItemIndex, Client, "
                       "ClientName, Clerk, ClerkName, Brief from GsInOutDlt where BillNo = :n",
                       {{":n", number}}),
                  QStringList{QStringLiteral("进货入仓|2024-03-15|G1|S1|10|%1|%2|%3|1|K1|华东五金|Y1|王五|"
                                             "从【华东五金】进货【】仓库:一号仓:王五:")
                                  .arg(c.ledgerPrice)
                                  .arg(c.costSum)
                                  .arg(c.sums)});
        ASSERT_EQ(remove(number), BillStore::Result::Done);
    }
}

// Walks one stock row through its creation and an averaged receipt, then another through the case
// where the average would divide by zero. The ledger is compared at the end.
TEST_F(PurchasePostingTest, StockFollowsTheMovingAverageAndTheLastPurchasePrice)
{
    // A first receipt creates the row; its LastInPrice stays, as the update runs before the row
    // exists.
    const QString first = save("", {PurchaseLine("G1", 10, 4, 40)});
    EXPECT_EQ(stock("G1"), QStringList{"S1|10|4|40|0"});
    // The goods' own last price is set by this first receipt, unlike the one in the stock row.
    EXPECT_EQ(rows("select LastInPrice from Goods where Id = 'G1'"), QStringList{"4"});
    // A second one at another price averages.
    save("", {PurchaseLine("G1", 10, 6, 60)});
    // (40 + 60) / 20 = 5 is the new average. The row exists by now, so the last purchase price 6
    // reaches it.
    EXPECT_EQ(stock("G1"), QStringList{"S1|20|5|100|6"});
    EXPECT_EQ(rows("select LastInPrice from Goods where Id = 'G1'"), QStringList{"6"});

    // A row below zero that a receipt brings to exactly zero takes the line's cost price.
    setStock("G2", "S2", -5, 4, -20);
    // -20 + 30 leaves a cost of 10 on a quantity of 0, which has no average, so the row takes the
    // line's price 6 and keeps the 10.
    const QString third = save("", {PurchaseLine("G2", 5, 6, 30, 0, 0, "S2")});
    EXPECT_EQ(stock("G2"), QStringList{"S2|0|6|10|6"});
    EXPECT_TRUE(test::StockAgainstLedger(db()).isEmpty()) << test::StockAgainstLedger(db()).join("; ").toStdString();
    // Sorted by Id, the order of posting. The second bill's number is spelled out: the date 240315
    // followed by a counter of five digits.
    EXPECT_EQ(rows("select BillNo, ItemIndex, InQty, InCostSum from GsInOutDlt order by Id"),
              (QStringList{first + "|1|10|40", "JH24031500002|1|10|60", third + "|1|5|30"}));
}

// Buys the same goods six times on successive days. The newest purchase takes the first place, the
// others move down one, and the oldest drops out.
TEST_F(PurchasePostingTest, ThePriceMemoryKeepsTheFiveLatestPurchases)
{
    const double prices[] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        rules.Header.Dates = QDate(2024, 3, 1 + i);
        BillRecord line = PurchaseLine("G1", 1, prices[i], prices[i]);
        // A different discount each time, 0.90 up to 0.95, so the end result shows that the latest
        // one is kept.
        line.set("Rebate", 0.9 + i / 100.0);
        save("", {line});
        // Only filled places count for the average: (2 + 1) / 2 = 1.5, with the other places still
        // empty.
        if (i == 1)
            EXPECT_EQ(rows("select InDate, Price, InDate2, Price2, InDate3, Price3, avrgprice from SupplierPrice"),
                      QStringList{"2024-03-02|2|2024-03-01|1|||1.5"});
    }
    // The price 1 of March 1 is gone, and (6 + 5 + 4 + 3 + 2) / 5 = 4.
    EXPECT_EQ(rows("select Goodsid, Supplier, InDate, Price, InDate2, Price2, InDate3, Price3, InDate4, Price4, InDate5, "
                   "Price5, avrgprice, Rebate from SupplierPrice"),
              QStringList{"G1|K1|2024-03-06|6|2024-03-05|5|2024-03-04|4|2024-03-03|3|2024-03-02|2|4|0.95"});
    // Another supplier has a memory of its own.
    rules.Header.Supplier = "K2";
    // Memory is kept per goods and supplier: K2 starts with an average of its own, and the row of
    // K1 stays as it was.
    save("", {PurchaseLine("G1", 1, 7, 7)});
    EXPECT_EQ(rows("select Supplier, Price, Price2, avrgprice from SupplierPrice order by Supplier"),
              (QStringList{"K1|6|5|4", "K2|7||7"}));
}

// Follows the received quantity of an order through a save, an edit and a delete. The order has
// two lines for the same goods, and only the first one is expected to move.
TEST_F(PurchasePostingTest, OrderLinesCountWhatWasReceivedAndAnEditOrDeleteTakesItBack)
{
    db().execute("insert into GoodsInOrder (BillNo, Dates, Supplier) values ('JD24030100001', '2024-03-01', 'K1')");
    // The first line starts at 5 received, so taking a bill back has to return to 5 and not to 0.
    db().execute("insert into DetailInOrder (BillNo, ItemIndex, GoodsId, Quantity, BeQuantity) values "
                 "('JD24030100001', 1, 'G1', 30, 5), ('JD24030100001', 2, 'G1', 30, 0)");
    BillRecord line = PurchaseLine("G1", 10, 4, 40);
    line.set("OrderNo", "JD24030100001");
    const QString number = save("", {line});
    // 5 + 10 = 15.
    EXPECT_EQ(rows("select BeQuantity from DetailInOrder order by ItemIndex"), (QStringList{"15", "0"}));
    EXPECT_EQ(stock("G1"), QStringList{"S1|10|4|40|0"});

    // 10 units become 8: the stored 10 and their cost go out, the 8 come in.
    QList<BillRecord> lines = storedLines(number);
    lines[0].set("Quantity", 8);
    // 36 for 8 units makes a cost of 4.5, while the unit price on the line stays 4. The stock row
    // below shows both: 4.5 as cost price, 4 as last purchase price.
    lines[0].set("Sums", 36);
    ASSERT_EQ(save(number, lines), number);
    // 15 - 10 + 8 = 13: the stored quantity is taken back before the new one is added.
    EXPECT_EQ(rows("select BeQuantity from DetailInOrder order by ItemIndex"), (QStringList{"13", "0"}));
    EXPECT_EQ(stock("G1"), QStringList{"S1|8|4.5|36|4"});
    // A single row, so the edit replaces the ledger entry of the bill and does not add a
    // correcting one.
    EXPECT_EQ(rows("select InQty, InCostSum from GsInOutDlt"), QStringList{"8|36"});

    ASSERT_EQ(remove(number), BillStore::Result::Done);
    // Back at the 5 that were there before the bill.
    EXPECT_EQ(rows("select BeQuantity from DetailInOrder order by ItemIndex"), (QStringList{"5", "0"}));
    EXPECT_EQ(rows("select count(*) from GsInOutDlt"), QStringList{"0"});
}

// Takes one bill through all changes of its payment: paid, unpaid, paid again, paid less, deleted.
// A second bill on another account shows that none of this touches its payment.
TEST_F(PurchasePostingTest, MoneyPaidAtOnceMakesAPaymentBillWithItsLedgerRowsAndMovesTheAccount)
{
    core::Session().AcctSettings.Billfmt = 0;
    rules.Header.Remark = QStringLiteral("首批");
    rules.Header.OriginalNo = "P-1";
    // 25 × 4 = 100, of which 95 are paid and 5 are taken off, so nothing stays owing.
    const QString number = save("", {PurchaseLine("G1", 25, 4, 100)}, "95", "5");
    // Stops the test at once if the number differs, since the expectations below spell it out.
    ASSERT_EQ(number, "JH24031500001");
    EXPECT_EQ(rows("select BillNo, Dates, Supplier, Operationer, Operator, OriginalNo, FormType, AZhe, DecSum, TotalSum, "
                   "PaySum, AccountNo, FundBillNo, Remark, IsRk, Lastnotpay from GoodsIn"),
              QStringList{QStringLiteral("JH24031500001|2024-03-15|K1|Y1|系统管理员|P-1|发票||5|100|95|现金|"
                                         "FK24031500001|首批|1|0")});
    EXPECT_EQ(rows("select FundBillNo, Dates, Supplier, PayType, PaySum, AccountNo, Clerk, Operator, Remarks from GoodsPay"),
              QStringList{QStringLiteral("FK24031500001|2024-03-15|K1|应付款|95|现金|Y1|系统管理员|进货单JH24031500001")});
    EXPECT_EQ(rows("select FundBillNo, BillNo, ThisPay, Settle, ItemIndex from DetailPay"),
              QStringList{"FK24031500001|JH24031500001|95|0|1"});
    const QString ledger = "select FundBillNo, Dates, Optype, AccountNo, OriginalNo, Name, GetSum, PaySum, Client, "
                           "ClientName, Clerk, ClerkName, Operator, Brief from FundGetPayDlt order by Id";
    // Two rows of opposite sides: the purchase counts 100 - 5 = 95 as received, and the payment
    // counts 95 as paid. The first carries the bill's number, the second the payment bill's.
    EXPECT_EQ(rows(ledger),
              (QStringList{QStringLiteral("JH24031500001|2024-03-15|采购进货|库存商品|P-1|华东五金|95|0|K1|华东五金|Y1|"
                                          "王五|系统管理员|从【华东五金】进货【G1】等:王五:首批"),
                           QStringLiteral("FK24031500001|2024-03-15|进货付款|现金|P-1|华东五金|0|95|K1|华东五金|Y1|王五|"
                                          "系统管理员|【现金】进货付款给【华东五金】:王五:首批")}));
    // 1000 - 95.
    EXPECT_EQ(balance(), 905);
    // The supplier's balance does not move with the bill as a whole.
    EXPECT_EQ(rows("select sum(GetSum) - sum(PaySum) from FundGetPayDlt where Client = 'K1'"), QStringList{"0"});

    // A second paid bill of the day gets the next payment number.
    rules.Header.AccountNo = QStringLiteral("工行");
    const QString second = save("", {PurchaseLine("G2", 4, 2.5, 10)}, "10");
    EXPECT_EQ(rows("select FundBillNo from GoodsIn where BillNo = :n", {{":n", second}}), QStringList{"FK24031500002"});
    // 5000 - 10 = 4990; the payment comes out of the account named in the header.
    EXPECT_EQ(balance("工行"), 4990);

    // Paid nothing now: the payment bill goes, the 95 go back to the account.
    QList<BillRecord> lines = storedLines(number);
    // The header still names the second bill's account, so it is set back before the first bill is
    // saved again.
    rules.Header.AccountNo = QStringLiteral("现金");
    ASSERT_EQ(save(number, lines, "", "5"), number);
    EXPECT_EQ(balance(), 1000);
    // IFNULL lets a cleared field pass whether it became NULL or an empty text.
    EXPECT_EQ(rows("select PaySum, IFNULL(AccountNo, ''), IFNULL(FundBillNo, '') from GoodsIn where BillNo = :n",
                   {{":n", number}}),
              QStringList{"0||"});
    EXPECT_EQ(rows("select FundBillNo from GoodsPay"), QStringList{"FK24031500002"});
    EXPECT_EQ(rows("select FundBillNo from DetailPay"), QStringList{"FK24031500002"});
    // The payment row is gone, but the purchase row remains with 95, which is now owed to the
    // supplier.
    EXPECT_EQ(rows("select FundBillNo, Optype, GetSum, PaySum from FundGetPayDlt where FundBillNo in (:n, "
                   "'FK24031500001') order by Id",
                   {{":n", number}}),
              (QStringList{QStringLiteral("JH24031500001|采购进货|95|0")}));

    // Paid again: a new payment bill, the account pays once more.
    ASSERT_EQ(save(number, lines, "95", "5"), number);
    // Numbering goes on after the highest payment bill still stored, 00002, so the freed 00001
    // does not come back.
    EXPECT_EQ(rows("select FundBillNo from GoodsIn where BillNo = :n", {{":n", number}}), QStringList{"FK24031500003"});
    EXPECT_EQ(balance(), 905);
    // A changed payment keeps the payment bill's number and moves only the difference.
    ASSERT_EQ(save(number, lines, "60", "5"), number);
    // Of the 95 paid, 35 flow back: 905 + 35 = 940.
    EXPECT_EQ(rows("select FundBillNo, PaySum from GoodsPay where FundBillNo = 'FK24031500003'"),
              QStringList{"FK24031500003|60"});
    EXPECT_EQ(rows("select ThisPay from DetailPay where BillNo = :n", {{":n", number}}), QStringList{"60"});
    EXPECT_EQ(balance(), 940);
    // Still one purchase row and one payment row, so the change rewrote the payment row and added
    // none.
    EXPECT_EQ(rows("select count(*) from FundGetPayDlt where FundBillNo in (:a, 'FK24031500003')", {{":a", number}}),
              QStringList{"2"});

    // Deleting the bill takes its payment bill, its ledger rows and its money back.
    ASSERT_EQ(remove(number), BillStore::Result::Done);
    // The remaining 60 come back, 940 + 60 = 1000. The second bill was paid from the other account
    // and does not show here.
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(rows("select FundBillNo from GoodsPay"), QStringList{"FK24031500002"});
    EXPECT_EQ(rows("select count(*) from FundGetPayDlt where FundBillNo in (:a, 'FK24031500003')", {{":a", number}}),
              QStringList{"0"});
}

// When a delete brings the quantity to zero, there is nothing to divide the cost by. The price
// left in the row is then the mean of the line's cost price and the price the row has at that
// moment.
TEST_F(PurchasePostingTest, DeletingTheWholeStockAveragesTheLinePriceWithTheFormerCost)
{
    // An empty row with the former price 3. The receipt then sets the price to 5 alone, as no
    // quantity carries the 3 into the average.
    setStock("G1", "S1", 0, 3, 0);
    const QString number = save("", {PurchaseLine("G1", 10, 5, 50)});
    EXPECT_EQ(stock("G1"), QStringList{"S1|10|5|50|5"});
    ASSERT_EQ(remove(number), BillStore::Result::Done);
    EXPECT_EQ(stock("G1"), QStringList{"S1|0|5|0|5"}); // (5 + 5) / 2
    db().execute("update GoodsStock set CostPrice = 3");
    const QString again = save("", {PurchaseLine("G1", 10, 5, 50)});
    // Only the price changes, not the cost sum of 50, so the delete still brings the sum to 0.
    db().execute("update GoodsStock set CostPrice = 4"); // a cost repair in between
    ASSERT_EQ(remove(again), BillStore::Result::Done);
    // (5 + 4) / 2 = 4.5: the price found at the delete counts, not the one the receipt left.
    EXPECT_EQ(stock("G1"), QStringList{"S1|0|4.5|0|5"});
    EXPECT_EQ(rows("select count(*) from GoodsIn"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from DetailGsIn"), QStringList{"0"});
}

// A bill with a service and a goods line is saved and deleted. The service skips stock and the
// stock ledger but still takes part in price memory, last purchase price and order quantity.
TEST_F(PurchasePostingTest, AServiceLineNeverTouchesStock)
{
    db().execute("insert into GoodsInOrder (BillNo, Dates, Supplier) values ('JD1', '2024-03-01', 'K1')");
    db().execute("insert into DetailInOrder (BillNo, ItemIndex, GoodsId, Quantity) values ('JD1', 1, 'SV', 2)");
    // Given without a storage; the stored line nevertheless shows S1, filled in from the header as
    // for goods.
    BillRecord line = PurchaseLine("SV", 1, 50, 50, 0, 0, "");
    line.set("OrderNo", "JD1");
    const QString number = save("", {line, PurchaseLine("G1", 2, 4, 8)});
    EXPECT_EQ(rows("select GoodsId from GoodsStock"), QStringList{"G1"});
    EXPECT_EQ(rows("select GoodsId from GsInOutDlt"), QStringList{"G1"});
    EXPECT_EQ(rows("select Goodsid, Price from SupplierPrice order by Goodsid"), (QStringList{"G1|4", "SV|50"}));
    EXPECT_EQ(rows("select LastInPrice from Goods where Id = 'SV'"), QStringList{"50"});
    // The order counts the service as received, 1 of the 2 ordered.
    EXPECT_EQ(rows("select BeQuantity from DetailInOrder"), QStringList{"1"});
    EXPECT_EQ(rows("select GoodsId, StorageNo, ItemIndex from DetailGsIn order by ItemIndex"),
              (QStringList{"SV|S1|1", "G1|S1|2"}));
    ASSERT_EQ(remove(number), BillStore::Result::Done);
    EXPECT_EQ(rows("select BeQuantity from DetailInOrder"), QStringList{"0"});
    // The row created by the bill stays with quantity 0. Its price is (4 + 4) / 2 = 4, and the
    // last price is still 0 because the row did not exist when that update ran.
    EXPECT_EQ(stock("G1"), QStringList{"S1|0|4|0|0"});
}

// With stock left to the audit, a save posts the money and the price memory at once. Edit and
// delete must then leave stock alone, since subtracting what was never added would drive it below
// zero.
TEST_F(PurchasePostingTest, WhileStockMovesOnlyAtTheAuditASaveWritesTheMoneyButNoStock)
{
    core::Session().AcctSettings.Ischeck = true;
    const QString number = save("", {PurchaseLine("G1", 10, 4, 40)}, "40");
    // IsRk 0 marks a bill whose goods are not in stock yet; the payment bill is made all the same.
    EXPECT_EQ(rows("select IsRk, FundBillNo from GoodsIn"), QStringList{"0|FK24031500001"});
    EXPECT_EQ(rows("select count(*) from GoodsStock"), QStringList{"0"});
    EXPECT_EQ(rows("select count(*) from GsInOutDlt"), QStringList{"0"});
    EXPECT_EQ(rows("select Optype from FundGetPayDlt order by Id"),
              (QStringList{QStringLiteral("采购进货"), QStringLiteral("进货付款")}));
    EXPECT_EQ(rows("select Price from SupplierPrice"), QStringList{"4"});
    EXPECT_EQ(balance(), 960);
    // An edit and a delete take back only what the bill did: no stock.
    QList<BillRecord> lines = storedLines(number);
    lines[0].set("Quantity", 5);
    lines[0].set("Sums", 20);
    ASSERT_EQ(save(number, lines, "20"), number);
    EXPECT_EQ(rows("select count(*) from GoodsStock"), QStringList{"0"});
    // The stored 40 go back and the new 20 go out: 1000 - 20 = 980.
    EXPECT_EQ(balance(), 980);
    ASSERT_EQ(remove(number), BillStore::Result::Done);
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(rows("select count(*) from FundGetPayDlt"), QStringList{"0"});
}

// Stores one bill that touches many tables, then makes a new bill, an edit and a delete fail at
// one point after another. A snapshot before each attempt has to equal the one after it.
TEST_F(PurchasePostingTest, AFailureAtAnyStatementOfASaveOrADeleteLeavesNoTrace)
{
    db().execute("insert into GoodsInOrder (BillNo, Dates, Supplier) values ('JD1', '2024-03-01', 'K1')");
    db().execute("insert into DetailInOrder (BillNo, ItemIndex, GoodsId, Quantity) values ('JD1', 1, 'G1', 20)");
    setStock("G2", "S2", 3, 2, 6);
    // The three lines cover an order line, goods that already have stock in S2, and a service, so
    // their different postings all get their turn to fail.
    BillRecord fromOrder = PurchaseLine("G1", 10, 4, 40);
    fromOrder.set("OrderNo", "JD1");
    const QList<BillRecord> lines{fromOrder, PurchaseLine("G2", 5, 2.5, 12.5, 0, 0, "S2"),
                                  PurchaseLine("SV", 1, 50, 50)};
    const QString stored = save("", lines, "30", "2.5");
    ASSERT_FALSE(stored.isEmpty());

    // Each step of a new paid bill, of an edit and of a delete fails in turn, then the commit;
    // the run after the last step goes through.
    enum Kind { NewBill, Edit, Delete };
    // The delete comes last because it removes the stored bill that the edit needs.
    for (Kind kind : {NewBill, Edit, Delete}) {
        // Runs the action once and tells whether it went through, so the loops below need not know
        // which kind it is.
        auto run = [&]() -> bool {
            if (kind == Delete) return remove(stored) == BillStore::Result::Done;
            if (kind == NewBill) return !save("", lines, "30").isEmpty();
            // Read again at each attempt, so the edit always starts from what is stored.
            QList<BillRecord> edited = storedLines(stored);
            edited[0].set("Quantity", 8);
            edited[0].set("Sums", 32);
            // Dropping the G2 line and paying nothing makes the edit also take back a stock
            // posting and the payment bill.
            edited.removeAt(1);
            return !save(stored, edited, "").isEmpty();
        };
        const QString message = kind == Delete ? QStringLiteral("删除出错！") : QStringLiteral("存盘失败！");
        {
            const auto before = test::SnapshotTables(db());
            // Cleared before arming, so exactly one fault is active per attempt.
            db::faults::reset();
            db::faults::failCommit();
            // The failure is reported in a message box, which needs an answer waiting for it.
            script.answer(QMessageBox::Ok);
            EXPECT_FALSE(run()) << "kind " << kind << ", commit";
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << "kind " << kind;
        }
        // The loop has no end of its own: it moves the fault one write statement further until the
        // action has fewer writes than that and succeeds.
        for (int step = 1;; ++step) {
            // Keeps the test from running on forever if the action keeps failing for some other
            // reason.
            ASSERT_LT(step, 200) << kind;
            // Taken anew for each step, so that a trace is reported at the step that left it.
            const auto before = test::SnapshotTables(db());
            db::faults::reset();
            db::faults::failWriteStatement(step);
            script.answer(QMessageBox::Ok);
            if (run()) {
                // Success at step 8 means seven writes failed before. A smaller number would show
                // that the faults hardly reached the action.
                EXPECT_GE(step, 8) << kind;
                // The successful run showed no message, so its queued answer is still waiting.
                // This box uses it up before the next kind starts.
                ui::DialogService::messageBox("", "", QMessageBox::NoIcon); // the answer left over
                break;
            }
            EXPECT_EQ(script.texts().last(), message) << "kind " << kind << ", step " << step;
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "")
                << "kind " << kind << ", step " << step;
        }
    }
    // After the runs that went through, stock and ledger must still agree.
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}
