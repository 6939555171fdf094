// Saving, editing and deleting a sales bill through the store the window uses: stock out at the
// moving-average cost, the goods ledger, the receivable, the receipt "SK" with its ledger row and
// the account balance, price memory, order deliveries, the undo of all of it, and a failure at
// every statement leaving no trace.

#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using test::SalesLine;

namespace {

// Saves, edits and deletes sales bills in a prepared database and reads the tables back to see
// what each step posted. save() builds the header from the lines, keeps the result in last and
// returns the bill number; the text "新单" makes a new bill, and a number returned earlier edits
// that bill. A test therefore looks at last before it trusts the rows. Deleting uses the same
// rules object, with the header the latest save left in it. snapshot() holds the tables as text,
// so an undo can be compared as a whole.
class SalesPostingTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallSalesData(db()); }
    // The faults are set outside the fixture object, so one still armed would reach into the next
    // test.
    void TearDown() override { db::faults::reset(); }

    // Saves the lines under the number shown with the money taken; the number saved.
    QString save(const QString& shown, const QList<BillRecord>& lines, double pay = 0, const QString& account = "现金",
                 double discount = 0)
    {
        // Only the header is built anew for each save; cost prices a test has put into rules stay
        // for the saves that follow.
        rules.Header = test::SalesHeaderFor(lines, pay, account);
        // The discount travels as text, and no discount is an empty text rather than "0".
        rules.Header.DecSumText = discount != 0 ? QString::number(discount) : QString();
        rules.Header.LastGoodsName = QStringLiteral("苹果");
        BillStore::Result r;
        const QString number = test::SaveSalesBill(db(), rules, shown, lines, &r);
        last = r;
        return number;
    }
    QVariant one(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    // Every table but the price memory and the goods' last sales price, which a delete keeps.
    QMap<QString, QStringList> snapshot()
    {
        auto s = test::SnapshotTables(db());
        // The failure test calls SnapshotTables directly instead, because a failed write may not
        // change these two tables either.
        s.remove("ClientPrice");
        s.remove("Goods");
        return s;
    }

    sales::SalesBillRules rules;
    // Starts as Refused, so a check for Done cannot pass before a save has run.
    BillStore::Result last = BillStore::Result::Refused;
    test::DialogScript script;
};

} // namespace

TEST_F(SalesPostingTest, ASaleWithMoneyTakenPostsStockLedgersReceiptAndBalanceAndItsEditsAndDeleteUndoThem)
{
    // Taken before the first save, so the comparison at the end covers the new bill and all its
    // edits together.
    const auto start = snapshot();
    // 4 x 25 = 100 less the discount of 5 makes 95, so the money taken settles the bill in full.
    const QString no = save("新单", {SalesLine("A1", 4, 25)}, 95, "现金", 5);
    ASSERT_EQ(last, BillStore::Result::Done);
    // The number is the prefix, the business date as 240315 and a counter of five digits.
    EXPECT_EQ(no, "XS24031500001");
    EXPECT_EQ(test::StockQty(db(), "A1"), 6);
    EXPECT_EQ(one("select CostPrice from GoodsStock where GoodsId='A1'").toDouble(), 6);
    // Ten pieces worth 60 cost 6 each: 4 go out for 24, and 6 stay for 36.
    EXPECT_EQ(one("select CostSum from GoodsStock where GoodsId='A1'").toDouble(), 36);
    EXPECT_EQ(one("select CostSum from DetailGsO").toDouble(), 24);
    EXPECT_EQ(one("select CostPrice from DetailGsO").toDouble(), 6);
    // The goods ledger keeps the line amount of 100 before the discount; the money ledger below
    // has the 95 really owed.
    EXPECT_EQ(test::joined(db(), "select OutQty, OutPrice, OutCostSum, OutSum from GsInOutDlt where OpType='销售出仓'"), "4/6/24/100");
    EXPECT_EQ(test::joined(db(), "select AccountNo, PaySum, GetSum, CostSum from FundGetPayDlt "
                                 "where Optype='销售出仓' and FundBillNo=:n", {{":n", no}}), "库存商品/95/0/24");
    // The bill carries the number of its receipt, and through it the receipt's own ledger row is
    // found.
    const QString sk = one("select FundBillNo from GoodsOut").toString();
    EXPECT_EQ(sk, "SK24031500001");
    EXPECT_EQ(test::joined(db(), "select AccountNo, GetSum from FundGetPayDlt where Optype='销售收款' and FundBillNo=:n",
                           {{":n", sk}}), "现金/95");
    EXPECT_EQ(one("select PayType || '/' || PaySum || '/' || Remarks from GoodsGet").toString(), "应收款/95/销售单" + no);
    EXPECT_EQ(one("select ThisPay || '/' || Settle || '/' || BillNo from DetailGet").toString(), "95/0/" + no);
    EXPECT_EQ(test::Balance(db(), "现金"), 1095);
    // The bill's row adds 95 to what the client owes and the receipt's row takes 95 off, so
    // nothing stays open.
    EXPECT_EQ(one("select sum(PaySum - GetSum) from FundGetPayDlt where Client='C1'").toDouble(), 0);
    EXPECT_EQ(one("select Price from ClientPrice where Goodsid='A1' and Client='C1'").toDouble(), 25);
    EXPECT_EQ(one("select LastSalePrice from Goods where Id='A1'").toDouble(), 25);
    // isRk records that this bill has moved stock; the audit test below shows that a delete
    // depends on it.
    EXPECT_TRUE(one("select isRk from GoodsOut").toBool());
    EXPECT_TRUE(test::StockAgainstLedger(db()).isEmpty());

    // Money taken off: the receipt and its rows go, the account gives the money back.
    save(no, test::StoredSalesLines(db(), no), 0, "", 5);
    ASSERT_EQ(last, BillStore::Result::Done);
    // Counts cannot be negative, so a sum of 0 means both receipt tables are empty.
    EXPECT_EQ(one("select count(*) from GoodsGet").toInt() + one("select count(*) from DetailGet").toInt(), 0);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt where Optype='销售收款'").toInt(), 0);
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
    // Without coalesce a single null would turn the whole joined text into null; here null and
    // empty both count as cleared.
    EXPECT_EQ(one("select coalesce(FundBillNo, '') || '/' || coalesce(AccountNo, '') from GoodsOut").toString(), "/");
    // Changing only the money must not take the 4 pieces out a second time.
    EXPECT_EQ(test::StockQty(db(), "A1"), 6);

    // Money taken again into another account: a receipt of its own.
    save(no, test::StoredSalesLines(db(), no), 30, "银行");
    ASSERT_EQ(last, BillStore::Result::Done);
    // Only the prefix and the date are pinned here; the counter of the new receipt is left open.
    EXPECT_TRUE(one("select FundBillNo from GoodsOut").toString().startsWith("SK240315"));
    EXPECT_EQ(one("select count(*) from GoodsGet").toInt(), 1);
    EXPECT_EQ(test::Balance(db(), "银行"), 530);
    // The first account stays at 1000, so the new receipt touches only the account it names.
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);

    // The line grows: the stored line leaves stock at the cost it left at before.
    QList<BillRecord> lines = test::StoredSalesLines(db(), no);
    lines[0].set("Quantity", 5);
    // The amount is set along with the quantity: 5 x 25 = 125.
    lines[0].set("Sums", 125);
    save(no, lines, 30, "银行");
    ASSERT_EQ(last, BillStore::Result::Done);
    // The 4 pieces go back with their 24, making 10 worth 60 again, and then 5 leave at 6 each, so
    // 5 worth 30 remain.
    EXPECT_EQ(test::StockQty(db(), "A1"), 5);
    EXPECT_EQ(one("select CostSum from GoodsStock where GoodsId='A1'").toDouble(), 30);
    // The edit leaves one ledger row for the line, not the old row plus a correction.
    EXPECT_EQ(one("select count(*) from GsInOutDlt").toInt(), 1);
    EXPECT_EQ(one("select CostSum from FundGetPayDlt where Optype='销售出仓'").toDouble(), 30);
    EXPECT_TRUE(test::StockAgainstLedger(db()).isEmpty());

    ASSERT_EQ(test::DeleteSalesBill(db(), rules, no), BillStore::Result::Done);
    // An empty difference means every compared table is back as it was, balances and stock
    // included.
    EXPECT_EQ(test::SnapshotDifference(start, snapshot()), "");
    EXPECT_EQ(one("select Price from ClientPrice where Goodsid='A1'").toDouble(), 25); // the memory stays
}

TEST_F(SalesPostingTest, TheSaleOfTheWholeStockTakesItsWholeCostAndServicesMoveNoStock)
{
    // The unit cost is rounded: 3 x 3.33 = 9.99 would leave 0.01 of cost on an empty stock. The
    // last pieces therefore take the whole sum of 10.
    db().execute("update GoodsStock set Quantity = 3, CostSum = 10, CostPrice = 3.33 where GoodsId = 'A1'");
    const QString no = save("新单", {SalesLine("A1", 3, 5), SalesLine("S9", 1, 80)});
    ASSERT_EQ(last, BillStore::Result::Done);
    EXPECT_EQ(one("select CostSum from DetailGsO where GoodsId='A1'").toDouble(), 10.00);
    EXPECT_EQ(test::joined(db(), "select Quantity, CostSum from GoodsStock where GoodsId='A1'"), "0/0");
    // The bill has two lines but one ledger row, since S9 is a service and posts no goods
    // movement.
    EXPECT_EQ(one("select count(*) from GsInOutDlt").toInt(), 1);
    EXPECT_EQ(one("select count(*) from GoodsStock where GoodsId='S9'").toInt(), 0);
    // Services skip the stock but not the price memory or the last sales price.
    EXPECT_EQ(one("select Price from ClientPrice where Goodsid='S9'").toDouble(), 80);
    EXPECT_EQ(one("select LastSalePrice from Goods where Id='S9'").toDouble(), 80);
    // The bill's cost is that of A1 alone; the service adds none.
    EXPECT_EQ(one("select CostSum from FundGetPayDlt where FundBillNo=:n", {{":n", no}}).toDouble(), 10);
}

TEST_F(SalesPostingTest, ALineFromAnOrderDeliversItsQuantityAndTheEditAndDeleteTakeItBack)
{
    db().execute("insert into GoodsOutOrder (BillNo, Dates, Client) values ('XD24031500001', '2024-03-10', 'C1')");
    // The order asks for 20 and nothing is delivered yet, so BeQuantity shows just what this one
    // bill adds.
    db().execute("insert into DetailOutOrder (BillNo, ItemIndex, GoodsId, Quantity, BeQuantity) values "
                 "('XD24031500001', 1, 'A1', 20, 0)");
    auto delivered = [&] { return one("select BeQuantity from DetailOutOrder").toDouble(); };
    BillRecord line = SalesLine("A1", 10, 20);
    // The order number on the line is what links the sale to the order line of the same goods.
    line.set("OrderNo", "XD24031500001");
    const QString no = save("新单", {line});
    ASSERT_EQ(last, BillStore::Result::Done);
    EXPECT_EQ(delivered(), 10);
    QList<BillRecord> lines = test::StoredSalesLines(db(), no);
    lines[0].set("Quantity", 6);
    save(no, lines);
    // The stored 10 are taken back before the new 6 are added; adding alone would give 16.
    EXPECT_EQ(delivered(), 6);
    ASSERT_EQ(test::DeleteSalesBill(db(), rules, no), BillStore::Result::Done);
    EXPECT_EQ(delivered(), 0);
}

TEST_F(SalesPostingTest, WithAuditPostingNothingMovesAndTheBillIsUndoneByItsOwnFlag)
{
    // With Ischeck on, saving leaves stock and goods ledger alone and the bill keeps isRk false.
    core::Session().AcctSettings.Ischeck = true;
    const QString no = save("新单", {SalesLine("A1", 4, 25)}, 10);
    ASSERT_EQ(last, BillStore::Result::Done);
    EXPECT_FALSE(one("select isRk from GoodsOut").toBool());
    EXPECT_EQ(test::StockQty(db(), "A1"), 10);
    EXPECT_EQ(one("select count(*) from GsInOutDlt").toInt(), 0);
    // One row belongs to the bill and one to the receipt for the 10 taken.
    EXPECT_EQ(one("select count(*) from FundGetPayDlt").toInt(), 2); // the money is written all the same
    // The setting is switched off: the bill never moved stock, so its delete moves none back.
    core::Session().AcctSettings.Ischeck = false;
    // The delete goes by the bill's isRk. If it followed the setting, now off, it would put back 4
    // pieces that never left and the stock would show 14.
    ASSERT_EQ(test::DeleteSalesBill(db(), rules, no), BillStore::Result::Done);
    EXPECT_EQ(test::StockQty(db(), "A1"), 10);
    EXPECT_EQ(one("select CostSum from GoodsStock where GoodsId='A1'").toDouble(), 60);
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
}

TEST_F(SalesPostingTest, ReceiptNumbersFollowTheDateFormatAndCountOn)
{
    // Each format blanks more of the date with zeros: 0 keeps year, month and day, 1 year and
    // month, 2 the year, 3 nothing. The counter goes from 00009 to 00010 in all four.
    const struct {
        int billfmt;
        const char* existing;
        const char* next;
    } rows[] = {
        {0, "SK24031500009", "SK24031500010"},
        {1, "SK24030000009", "SK24030000010"},
        {2, "SK24000000009", "SK24000000010"},
        {3, "SK00000000009", "SK00000000010"},
    };
    for (const auto& r : rows) {
        // The row of the case before has to go, so that only the number inserted next can be
        // counted on from.
        db().execute("delete from GoodsGet");
        db().execute("insert into GoodsGet (FundBillNo) values (:n)", {{":n", r.existing}});
        core::Session().AcctSettings.Billfmt = r.billfmt;
        // t lives for one pass of the loop, so each number is drawn inside a transaction of its
        // own.
        db::Transaction t(db());
        EXPECT_EQ(bills::NextBillNo(db(), "GoodsGet", "FundBillNo", bills::ReceiptPrefix), r.next) << "Billfmt " << r.billfmt;
    }
}

TEST_F(SalesPostingTest, AFailureAtEveryStatementOfASaveOrADeleteLeavesEveryTableUnchanged)
{
    db().execute("insert into GoodsOutOrder (BillNo, Dates, Client) values ('XD24031500001', '2024-03-10', 'C1')");
    db().execute("insert into DetailOutOrder (BillNo, ItemIndex, GoodsId, Quantity) values ('XD24031500001', 1, 'A1', 20)");
    BillRecord fromOrder = SalesLine("A1", 2, 20);
    fromOrder.set("OrderNo", "XD24031500001");
    // The stored bill has a stock line, a service, a line from an order and money taken, so the
    // edit and the delete have something to undo in each of these places.
    const QString stored = save("新单", {SalesLine("A1", 4, 25), SalesLine("S9", 1, 50), fromOrder}, 95);
    ASSERT_EQ(last, BillStore::Result::Done);
    // The new bill below sells A2 from B, which has no stock row; this stands in for the price a
    // user would have entered during the checks.
    rules.CostPrices.insert(sales::StockKey("A2", "B"), 2.5);
    // Each run returns the result, which save() leaves in last. The delete comes after the edit
    // because both work on the same stored bill.
    const struct {
        const char* name;
        std::function<BillStore::Result()> run;
        const char* message;
    } writes[] = {
        {"new bill", [&] { save("新单", {SalesLine("A1", 1, 25), SalesLine("A2", 1, 10, "B")}, 20); return last; },
         "存盘失败！"},
        {"edit", [&] { QList<BillRecord> l = test::StoredSalesLines(db(), stored); l[0].set("Quantity", 3);
                       l.removeAt(1); save(stored, l, 40, "银行"); return last; }, "存盘失败！"},
        {"delete", [&] { return test::DeleteSalesBill(db(), rules, stored); }, "删除出错！"},
    };
    for (const auto& w : writes) {
        {
            const auto before = test::SnapshotTables(db());
            db::faults::reset();
            // Here every statement succeeds and only the commit fails, a case the count of write
            // statements below does not reach.
            db::faults::failCommit();
            script.answer(QMessageBox::Ok);
            EXPECT_EQ(w.run(), BillStore::Result::Failed) << w.name;
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << w.name;
        }
        // The failing statement moves one further each time until a run gets through. A failed run
        // leaves the tables as they were, so the same write can simply be tried again.
        for (int step = 1;; ++step) {
            // Stops the test if a write never succeeds, since the loop has no other end.
            ASSERT_LT(step, 200) << w.name;
            const auto before = test::SnapshotTables(db());
            // The fault of the previous step is cleared before the next one is armed.
            db::faults::reset();
            db::faults::failWriteStatement(step);
            script.answer(QMessageBox::Ok);
            const BillStore::Result r = w.run();
            // Done at step n means that n - 1 statements have failed before it; the lower bound of
            // 8 shows that the faults really struck.
            if (r == BillStore::Result::Done) {
                // Every statement has failed once; the last run went through and asked nothing.
                EXPECT_GE(step, 8) << w.name;
                // The OK queued for this step was not needed. This empty box uses it up, so it
                // cannot answer a box of the next write.
                ui::DialogService::messageBox("", "", QMessageBox::NoIcon);
                break;
            }
            EXPECT_EQ(r, BillStore::Result::Failed) << w.name << " step " << step;
            EXPECT_EQ(script.texts().last(), w.message) << w.name << " step " << step;
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << w.name << " step " << step;
        }
    }
}
