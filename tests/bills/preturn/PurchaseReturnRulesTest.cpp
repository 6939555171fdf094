// What a purchase return writes and undoes through the goods-bill save: stock out at the line's
// cost with its negative goods-ledger row, the supplier's debt, the refund with its payment bill,
// ledger row and balance, the returned figures on the source purchase lines, and a failure at
// every statement leaving no trace.

#include "bills/base/BillStore.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "core/uFunction.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/bills/preturn/ReturnData.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace bills;
using test::ReturnLine;

namespace {

// Each test saves, edits or deletes purchase returns through a real BillStore driven by the
// fixture's rules, then reads the tables back with plain SQL. The rules object lives as long as
// the test, so a header or pending stock row set on it carries into later saves unless
// overwritten. Test data starts G1 in S1 at quantity 10, cost sum 80, cost price 8, and account A
// at 1000; the expected figures are worked out from those.
class PurchaseReturnRulesTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallReturnData(db());
        rules.Header = test::ReturnHeader();
        test::UseReturnSettings();
        line1 = test::SourceLineId(db(), 1);
        line2 = test::SourceLineId(db(), 2);
        line3 = test::SourceLineId(db(), 3);
    }
    // Injected faults are not held by the fixture, so one still armed when a test ends early would
    // strike the next test's statements.
    void TearDown() override { db::faults::reset(); }

    BillStore store()
    {
        BillStore s(db(), rules);
        s.MasterTable = "GoodsInT";
        s.DetailTable = "DetailGsInT";
        return s;
    }
    // Saves the lines as a new bill when shown is "新单", otherwise as an edit of the bill with that
    // number. The header is rebuilt from the arguments each time, so leaving out the refund or
    // discount in an edit removes it instead of keeping the stored one.
    BillStore::Result save(const QString& shown, const QList<BillRecord>& lines, const QString& refund = QString(),
                           double discount = 0)
    {
        rules.Header.TotalSum = 0;
        for (const BillRecord& l : lines) rules.Header.TotalSum += l.number("Sums");
        rules.Header.PayText = refund;
        // A discount of 0 is passed as empty text, as an untouched field would be.
        rules.Header.DecSumText = discount != 0 ? QString::number(discount) : QString();
        // The account follows the text and not its value: a refund of "0" still names account A,
        // while an empty refund names none.
        rules.Header.AccountNo = refund.isEmpty() ? QString() : QStringLiteral("A");
        BillStore s = store();
        const BillStore::Result r = s.Save(shown, {lines});
        // After a failed save the number of the last successful one stays in place.
        if (r == BillStore::Result::Done) saved = s.SavedNumber();
        return r;
    }
    // Ids in line order, so ids[0] belongs to the first line saved. An edit passes them back in
    // its lines to say which stored line each one continues.
    QList<qint64> lineIds(const QString& number)
    {
        QList<qint64> ids;
        db::Statement st(db(), "SELECT Id FROM DetailGsInT WHERE BillNo = :n ORDER BY ItemIndex");
        st.bind(":n", number);
        while (st.step()) ids.append(st.value(0).toLongLong());
        return ids;
    }
    // Reads the first row only, so a query without a where clause relies on the table holding a
    // single bill. When nothing matches, the list is empty and the comparison with expected values
    // fails.
    QVariantList row(const char* sql, const db::Params& p = {})
    {
        db::Statement st(db(), QString::fromUtf8(sql));
        st.bindAll(p);
        QVariantList out;
        if (st.step())
            for (int i = 0; i < st.columnCount(); ++i) out.append(st.value(i));
        return out;
    }
    QVariantList stock(const char* goods, const char* storage = "S1")
    {
        return row("select Quantity, CostSum, CostPrice from GoodsStock where GoodsId = :g and StorageNo = :s",
                   {{":g", goods}, {":s", storage}});
    }
    // What has been returned so far of one purchase line: quantity, value and cost.
    QVariantList back(qint64 id)
    {
        return row("select BackQty, BackSum, BCostsum from DetailGsIn where Id = :i", {{":i", id}});
    }
    double balance() { return db().scalar("select BalanceSum from AccountSet where Id = 'A'").toDouble(); }

    PurchaseReturnRules rules;
    QString saved;
    qint64 line1 = 0, line2 = 0, line3 = 0;
    test::DialogScript script;
};

// Compares numbers whatever their storage type.
std::vector<double> asDoubles(const QVariantList& l)
{
    std::vector<double> out;
    for (const QVariant& v : l) out.push_back(v.toDouble());
    return out;
}

} // namespace

TEST_F(PurchaseReturnRulesTest, AReturnTakesTheGoodsOutAtItsOwnCostAndWritesANegativeReceipt)
{
    // 2 units at 10 take 20 out of the stock's 80 and leave 60 for 8 units, so the average cost
    // price falls from 8 to 7.5. Taking them out at the stock's own cost would have left it at 8.
    ASSERT_EQ(save("新单", {ReturnLine("G1", 2, 10, line1)}), BillStore::Result::Done);
    EXPECT_EQ(saved, "JT24031500001");
    EXPECT_EQ(asDoubles(stock("G1")), (std::vector<double>{8, 60, 7.5}));
    EXPECT_EQ(asDoubles(row("select InQty, Inprice, InCostSum, InSum from GsInOutDlt where BillNo = :n", {{":n", saved}})),
              (std::vector<double>{-2, 10, -20, -20}));
    EXPECT_EQ(row("select OpType, Brief from GsInOutDlt where BillNo = :n", {{":n", saved}}),
              (QVariantList{QStringLiteral("进货退货"), QStringLiteral("进货退货【】给【华东五金】仓库:一号仓:李四:")}));
    EXPECT_EQ(row("select CostPrice, CostSum, OldBillNo, ItemIndex, InLineId from DetailGsInT where BillNo = :n",
                  {{":n", saved}}),
              (QVariantList{10.0, 20.0, test::SourceBill, 1, line1}));
    // The refund number may be NULL or empty when no money was paid back, so ifnull makes both
    // compare alike.
    EXPECT_EQ(row("select BillInno, isRk, TotalSum, ifnull(FundBillNo, '') from GoodsInT"),
              (QVariantList{test::SourceBill, 1, 20.0, QString()}));
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{2, 20, 20}));
    // The supplier's debt falls by the value returned; no refund, no money moves.
    EXPECT_EQ(row("select Optype, PaySum, GetSum, AccountNo from FundGetPayDlt where FundBillNo = :n", {{":n", saved}}),
              (QVariantList{QStringLiteral("进货退货"), 20.0, 0.0, QStringLiteral("库存商品")}));
    // The debt row is the only one; a refund would add a second under its own number.
    EXPECT_EQ(db().scalar("select count(*) from FundGetPayDlt").toInt(), 1);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

// The line's cost is its value less any deductible tax, and the stock loses exactly that cost. For
// the VAT invoice, 10 at 11.7 is 117, less 17 tax gives 100, or 10 a unit; the stock sum goes from
// 80 to -20. At quantity 0 no average can be formed, so the cost price stays at 8.
TEST_F(PurchaseReturnRulesTest, TheLineCostFollowsTheInvoiceKindAndTheStockRow)
{
    const struct {
        const char* name;
        const char* formType;
        const char* goods;
        double qty, price, taxSums;
        std::vector<double> lineCost; // CostPrice, CostSum
        std::vector<double> stockAfter; // Quantity, CostSum, CostPrice
    } cases[] = {
        {"VAT invoice: net of the deductible tax", "增值税发票", "G1", 10, 11.7, 17, {10, 100}, {0, -20, 8}},
        {"whole quantity at 9: price kept, cost left over", "发票", "G1", 10, 9, 0, {9, 90}, {0, -10, 8}},
        {"no stock row: a negative row at the line's cost", "收据", "G3", 4, 2.5, 0, {2.5, 10}, {-4, -10, 2.5}},
    };
    // Every case starts from the same stock and no earlier return, since the costs are read
    // without a bill number and the third case needs G3 to have no stock row.
    for (const auto& c : cases) {
        db().execute("delete from GsInOutDlt");
        db().execute("delete from DetailGsInT");
        db().execute("delete from GoodsInT");
        db().execute("update GoodsStock set Quantity = 10, CostSum = 80, CostPrice = 8 where GoodsId = 'G1'");
        db().execute("delete from GoodsStock where GoodsId = 'G3'");
        rules.Header.FormType = QString::fromUtf8(c.formType);
        BillRecord l = ReturnLine(c.goods, c.qty, c.price);
        l.set("TaxSums", c.taxSums);
        ASSERT_EQ(save("新单", {l}), BillStore::Result::Done) << c.name;
        EXPECT_EQ(asDoubles(row("select CostPrice, CostSum from DetailGsInT")), c.lineCost) << c.name;
        EXPECT_EQ(asDoubles(stock(c.goods)), c.stockAfter) << c.name;
    }
}

// The same refund shows with different signs: 500 received in the fund ledger and on the account,
// but -500 in GoodsPay and DetailPay, where it counts as a payment to the supplier. The debt row
// is separate and carries 1000 less the discount of 50, so 950.
TEST_F(PurchaseReturnRulesTest, TheRefundIsANegativePaymentThatEditsAndDeletesExactly)
{
    ASSERT_EQ(save("新单", {ReturnLine("G1", 10, 100, line1)}, "500", 50), BillStore::Result::Done);
    const QString bill = saved;
    const QString refundNo = db().scalar("select FundBillNo from GoodsInT").toString();
    EXPECT_EQ(refundNo, "FK24031500001");
    EXPECT_EQ(row("select PaySum, GetSum from FundGetPayDlt where FundBillNo = :n", {{":n", bill}}),
              (QVariantList{950.0, 0.0}));
    EXPECT_EQ(row("select Optype, GetSum, PaySum, AccountNo, Brief from FundGetPayDlt where FundBillNo = :n",
                  {{":n", refundNo}}),
              (QVariantList{QStringLiteral("进货退货收款"), 500.0, 0.0, QStringLiteral("A"),
                            QStringLiteral("【A】进货退货从【华东五金】收款 :李四:")}));
    EXPECT_EQ(row("select PayType, PaySum, AccountNo, Supplier, Clerk, Remarks from GoodsPay"),
              (QVariantList{QStringLiteral("退货"), -500.0, QStringLiteral("A"), QStringLiteral("K1"),
                            QStringLiteral("Y1"), QStringLiteral("进货退货单") + bill}));
    EXPECT_EQ(row("select FundBillNo, BillNo, ThisPay, Settle from DetailPay"), (QVariantList{refundNo, bill, -500.0, 1}));
    EXPECT_EQ(balance(), 1500);

    const qint64 id = lineIds(bill).value(0);
    // The steps run on one bill, each starting from what the step before left: lower the refund,
    // drop it with "0", keep it absent with empty text, bring it back, change it again. An edit
    // has to undo the old amount before adding the new one: 1500 - 500 + 300 gives 1300, where
    // adding alone would give 1800.
    const struct {
        const char* refund;
        double balance;
        int payRows;
    } edits[] = {{"300", 1300, 1}, {"0", 1000, 0}, {"", 1000, 0}, {"500", 1500, 1}, {"200", 1200, 1}};
    for (const auto& e : edits) {
        ASSERT_EQ(save(bill, {ReturnLine("G1", 10, 100, line1, id)}, e.refund, 50), BillStore::Result::Done) << e.refund;
        EXPECT_EQ(balance(), e.balance) << e.refund;
        EXPECT_EQ(db().scalar("select count(*) from GoodsPay").toInt(), e.payRows) << e.refund;
        EXPECT_EQ(db().scalar("select count(*) from DetailPay").toInt(), e.payRows) << e.refund;
        const QString fund = db().scalar("select FundBillNo from GoodsInT").toString();
        // A bill without a refund must not keep the number of a payment that has been removed.
        EXPECT_EQ(fund.isEmpty(), e.payRows == 0) << e.refund;
        // One row for the debt, which every edit rewrites, plus one for the refund if there is
        // any.
        EXPECT_EQ(db().scalar("select count(*) from FundGetPayDlt").toInt(), 1 + e.payRows) << e.refund;
        if (e.payRows) {
            EXPECT_EQ(db().scalar("select PaySum from GoodsPay where FundBillNo = :n", {{":n", fund}}).toDouble(),
                      -QString::fromUtf8(e.refund).toDouble())
                << e.refund;
            EXPECT_EQ(db().scalar("select ThisPay from DetailPay where FundBillNo = :n", {{":n", fund}}).toDouble(),
                      -QString::fromUtf8(e.refund).toDouble())
                << e.refund;
        }
    }
    ASSERT_EQ(store().Delete(bill), BillStore::Result::Done);
    EXPECT_EQ(balance(), 1000);
    for (const char* t : {"GoodsPay", "DetailPay", "FundGetPayDlt", "GsInOutDlt", "GoodsInT", "DetailGsInT"})
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from %1").arg(t)).toInt(), 0) << t;
    // The return took 1000 of cost from a stock worth 80, so only adding back the bill's own cost
    // restores the sum exactly.
    EXPECT_EQ(asDoubles(stock("G1")), (std::vector<double>{10, 80, 8}));
}

// The figures on the source line are running totals shared by several returns, so an undo must
// subtract its own share and not reset them. Editing the first from 2 to 4 gives 5 - 2 + 4 = 7,
// and deleting the second then leaves 4.
TEST_F(PurchaseReturnRulesTest, ReturnsAddUpOnTheirSourceLineAndEachUndoTakesBackItsOwn)
{
    ASSERT_EQ(save("新单", {ReturnLine("G1", 2, 9, line1)}), BillStore::Result::Done);
    const QString first = saved;
    ASSERT_EQ(save("新单", {ReturnLine("G1", 3, 9, line1)}), BillStore::Result::Done);
    const QString second = saved;
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{5, 45, 45}));
    EXPECT_EQ(asDoubles(back(line3)), (std::vector<double>{0, 0, 0}));

    // Editing the first return to 4 units: its own 2 go back, its 4 come on.
    ASSERT_EQ(save(first, {ReturnLine("G1", 4, 9, line1, lineIds(first).value(0))}), BillStore::Result::Done);
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{7, 63, 63}));
    ASSERT_EQ(store().Delete(second), BillStore::Result::Done);
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{4, 36, 36}));
    ASSERT_EQ(store().Delete(first), BillStore::Result::Done);
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(asDoubles(stock("G1")), (std::vector<double>{10, 80, 8}));
}

TEST_F(PurchaseReturnRulesTest, ALineWithoutItsSourceIsMatchedOnceAndKeepsThatLineAfterThePurchaseChanges)
{
    // Typed by hand: the first purchase line of the goods is taken and remembered.
    ASSERT_EQ(save("新单", {ReturnLine("G1", 2, 9)}), BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select InLineId from DetailGsInT").toLongLong(), line1);
    // The purchase bill is edited: its lines keep their Ids but change places, and a new first
    // line of the same goods comes.
    db().execute("update DetailGsIn set ItemIndex = ItemIndex + 1");
    db().execute("insert into DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) values "
                 "('JH24031000001', 1, 'G1', 'S1', 1, 9, 9)");
    ASSERT_EQ(store().Delete(saved), BillStore::Result::Done);
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{0, 0, 0}));
    // The absolute values keep a wrong +2 on one line and -2 on another from cancelling out.
    EXPECT_EQ(db().scalar("select sum(abs(BackQty)) from DetailGsIn").toDouble(), 0);
}

// Returned figures are kept per purchase line whatever the goods, while the stock row and the
// goods ledger are skipped for a service.
TEST_F(PurchaseReturnRulesTest, AServiceLineMarksItsSourceLineButNeverTouchesStock)
{
    ASSERT_EQ(save("新单", {ReturnLine("G2", 1, 50, line2)}), BillStore::Result::Done);
    EXPECT_EQ(asDoubles(back(line2)), (std::vector<double>{1, 50, 50}));
    EXPECT_EQ(db().scalar("select count(*) from GsInOutDlt").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from GoodsStock where GoodsId = 'G2'").toInt(), 0);
}

// With Ischeck on, the save leaves isRk false and moves no goods, but the debt, the refund and the
// returned figures are written at once.
TEST_F(PurchaseReturnRulesTest, WhileTheAuditPostsAReturnMovesNoStockButItsMoney)
{
    core::Session().AcctSettings.Ischeck = true;
    ASSERT_EQ(save("新单", {ReturnLine("G1", 2, 10, line1)}, "20"), BillStore::Result::Done);
    EXPECT_FALSE(db().scalar("select isRk from GoodsInT").toBool());
    EXPECT_EQ(asDoubles(stock("G1")), (std::vector<double>{10, 80, 8}));
    EXPECT_EQ(db().scalar("select count(*) from GsInOutDlt").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from FundGetPayDlt").toInt(), 2);
    EXPECT_EQ(balance(), 1020);
    EXPECT_EQ(asDoubles(back(line1)), (std::vector<double>{2, 20, 20}));
    // The bill's own flag decides the undo, whatever the setting says by then.
    core::Session().AcctSettings.Ischeck = false;
    ASSERT_EQ(store().Delete(saved), BillStore::Result::Done);
    EXPECT_EQ(asDoubles(stock("G1")), (std::vector<double>{10, 80, 8}));
    EXPECT_EQ(balance(), 1000);
}

TEST_F(PurchaseReturnRulesTest, AStockRowForACostPriceGivenAtTheChecksIsWrittenInsideTheSave)
{
    rules.PendingStockRows = {{"G3", "S2", 1.25}};
    db::faults::reset();
    // The failure comes at the commit, after the row and the posting have been written, so the
    // count of 0 shows that they were rolled back together. It strikes one commit only; the second
    // save goes through without a reset.
    db::faults::failCommit();
    script.answer(QMessageBox::Ok);
    BillRecord l = ReturnLine("G3", 2, 3);
    l.set("StorageNo", "S2");
    EXPECT_EQ(save("新单", {l}), BillStore::Result::Failed);
    EXPECT_EQ(db().scalar("select count(*) from GoodsStock where GoodsId = 'G3'").toInt(), 0);
    ASSERT_EQ(save("新单", {l}), BillStore::Result::Done);
    // The posting replaces the prompted cost of 1.25: 2 units at 3 leave -6 over -2, which is 3.
    EXPECT_EQ(asDoubles(stock("G3", "S2")), (std::vector<double>{-2, -6, 3}));
}

// The stored bill has a stock line, a service line, a refund and a discount, so that edits and the
// delete have each kind of entry to undo.
TEST_F(PurchaseReturnRulesTest, AFailureAtEveryStatementOfASaveOrADeleteLeavesEveryTableUnchanged)
{
    ASSERT_EQ(save("新单", {ReturnLine("G1", 2, 10, line1), ReturnLine("G2", 1, 50, line2)}, "30", 5),
              BillStore::Result::Done);
    const QString stored = saved;
    const QList<qint64> ids = lineIds(stored);
    const struct {
        const char* name;
        std::function<BillStore::Result()> run;
        const char* message;
    } writes[] = {
        {"new bill with refund", [&] { return save("新单", {ReturnLine("G1", 1, 10, line3), ReturnLine("G3", 1, 1)}, "10"); },
         "存盘失败！"},
        {"edit", [&] { return save(stored, {ReturnLine("G2", 1, 50, line2, ids[1]), ReturnLine("G1", 3, 9, line1)}, "40"); },
         "存盘失败！"},
        {"edit dropping the refund", [&] { return save(stored, {ReturnLine("G1", 2, 10, line1, ids[0])}); }, "存盘失败！"},
        {"delete", [&] { return store().Delete(stored); }, "删除出错！"},
    };
    for (const auto& w : writes)
        test::ExpectEveryFailureLeavesNoTrace(
            db(), w.name, [&] { return w.run() == BillStore::Result::Done; }, w.message, 6);
    // Stock and goods ledger must still agree after all the failed attempts, not just match their
    // state before each one.
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}
