// What a sales return writes and undoes through the goods-bill save: the goods back into stock
// at the current cost with their negated goods-ledger row, the client's debt, the refund with its
// receipt, ledger row and balance, the returned figures on the source sales lines, and a failure
// at every statement leaving no trace.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/sreturn/ReturnData.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using test::SalesLine;
using test::SalesReturnLine;

namespace {

// Saves and deletes real bills in the test database and reads the tables back. The rules and sales
// objects serve all saves of one test, so save and sell replace the header each time. Whatever
// else a test puts into them, such as a cost price, stays for the following saves.
class SalesReturnRulesTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallReturnData(db()); }
    // Injected faults are reset here, so that a test which ends early does not pass its failure on
    // to the next one.
    void TearDown() override { db::faults::reset(); }

    // Saves a return under the number shown; the number saved (empty when not done).
    QString save(const QString& shown, const QList<BillRecord>& lines, double refund = 0, double discount = 0,
                 const QString& source = QString())
    {
        // The refund and discount go in as text, as if typed into the window. A refund of 0 leaves
        // both amount and account empty, which means that no money moves; any other amount is paid
        // from the cash account.
        rules.Header = test::SalesReturnHeaderFor(lines, source);
        rules.Header.PayText = refund != 0 ? QString::number(refund) : QString();
        rules.Header.AccountNo = refund != 0 ? QStringLiteral("现金") : QString();
        rules.Header.DecSumText = discount != 0 ? QString::number(discount) : QString();
        BillStore s = test::SalesReturnStore(db(), rules);
        // The result is kept in last, since the returned number alone does not tell why a save was
        // not done.
        last = s.Save(shown, {lines});
        return last == BillStore::Result::Done ? s.SavedNumber() : QString();
    }
    // The delete needs nothing but the number; the header left in rules by an earlier save is not
    // renewed for it.
    BillStore::Result remove(const QString& number) { return test::SalesReturnStore(db(), rules).Delete(number); }
    // A sales bill of C1 out of storage A.
    QString sell(const QList<BillRecord>& lines)
    {
        sales.Header = test::SalesHeaderFor(lines);
        return test::SaveSalesBill(db(), sales, "新单", lines);
    }
    // Reads the first row only. Without a row the list is empty, so a comparison with expected
    // values fails, but a caller that indexes the result needs the row to exist.
    QVariantList row(const QString& sql, const db::Params& p = {})
    {
        db::Statement st(db(), sql);
        st.bindAll(p);
        QVariantList out;
        if (st.step())
            for (int i = 0; i < st.columnCount(); ++i) out.append(st.value(i));
        return out;
    }
    std::vector<double> numbers(const QString& sql, const db::Params& p = {})
    {
        std::vector<double> out;
        for (const QVariant& v : row(sql, p)) out.push_back(v.toDouble());
        return out;
    }
    // Quantity, cost price and cost sum, in the order in which the tests list them.
    std::vector<double> stock() { return numbers("select Quantity, CostPrice, CostSum from GoodsStock where GoodsId = 'A1' and StorageNo = 'A'"); }
    // Returned quantity, returned amount at the sales price and returned amount at cost, all kept
    // on the sales line itself.
    std::vector<double> back(qint64 id) { return numbers("select BackQty, BackSum, BCostsum from DetailGsO where Id = :i", {{":i", id}}); }
    int count(const QString& sql, const db::Params& p = {}) { return db().scalar(sql, p).toInt(); }
    // Every table but the price memory and the goods' last sales price, which a sale's delete keeps.
    QMap<QString, QStringList> snapshot()
    {
        auto s = test::SnapshotTables(db());
        s.remove("ClientPrice");
        s.remove("Goods");
        return s;
    }

    sales::SalesReturnRules rules;
    sales::SalesBillRules sales;
    BillStore::Result last = BillStore::Result::Refused;
    test::DialogScript script;
};

} // namespace

TEST_F(SalesReturnRulesTest, AReturnComesBackAtTheStockCostAndLowersTheClientsDebtWithoutMovingMoney)
{
    // 10 units at 50 with a discount of 20 and no refund.
    const QString no = save("新单", {SalesReturnLine("A1", 10, 50)}, 0, 20);
    ASSERT_EQ(no, "XT24031500001");
    // The goods come back at the stock's cost of 30, not at the price of 50: 10 + 10 = 20 units
    // and 300 + 300 = 600.
    EXPECT_EQ(stock(), (std::vector<double>{20, 30, 600}));
    EXPECT_EQ(numbers("select CostPrice, CostSum, ItemIndex from DetailGsOutT where BillNo = :n", {{":n", no}}),
              (std::vector<double>{30, 300, 1}));
    // The ledger shows the return as an outflow with negative quantity and sums, and leaves the
    // inflow column empty.
    EXPECT_EQ(numbers("select OutQty, OutPrice, OutCostSum, OutSum, ifnull(InQty, 0) from GsInOutDlt where BillNo = :n",
                      {{":n", no}}),
              (std::vector<double>{-10, 30, -300, -500, 0}));
    EXPECT_EQ(row("select OpType, Brief from GsInOutDlt where BillNo = :n", {{":n", no}}),
              (QVariantList{QStringLiteral("销售退货"), QStringLiteral("退货【】从【客户甲】仓库:一号仓:王五:")}));
    // The client is credited with 500 - 20 = 480, while the cost of 300 is taken back with a minus
    // sign.
    EXPECT_EQ(row("select Optype, GetSum, PaySum, CostSum, AccountNo, Brief from FundGetPayDlt where FundBillNo = :n",
                  {{":n", no}}),
              (QVariantList{QStringLiteral("销售退货"), 480.0, 0.0, -300.0, QStringLiteral("库存商品"),
                            QStringLiteral("销售退货【苹果】等,给【客户甲】:王五:")}));
    // This one row is all that the fund ledger gets; a refund would add a second one and a
    // receipt.
    EXPECT_EQ(count("select count(*) from FundGetPayDlt"), 1);
    EXPECT_EQ(count("select count(*) from GoodsGet"), 0);
    EXPECT_EQ(row("select ifnull(FundBillNo, ''), ifnull(AccountNo, ''), PaySum, DecSum, TotalSum, IsRk, Operator "
                  "from GoodsOutT where BillNo = :n",
                  {{":n", no}}),
              (QVariantList{QString(), QString(), 0.0, 20.0, 500.0, 1, core::Session().CurUserName}));
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

// Takes one return through a full refund, none, 300 and then 250. The cash account starts at 1000
// and each save has to settle against the refund stored before, not add to it.
TEST_F(SalesReturnRulesTest, ARefundIsANegativeReceiptThatEditsChangeOrDropAndTheDeleteTakesBack)
{
    // Taken before the first save, because the delete at the end is measured against it.
    const auto start = snapshot();
    // 480 is the whole amount after the discount, 500 - 20.
    const QString no = save("新单", {SalesReturnLine("A1", 10, 50)}, 480, 20);
    ASSERT_FALSE(no.isEmpty());
    const QString receipt = db().scalar("select FundBillNo from GoodsOutT where BillNo = :n", {{":n", no}}).toString();
    EXPECT_EQ(receipt, "SK24031500001");
    EXPECT_EQ(row("select Client, PayType, PaySum, AccountNo, Clerk, Remarks from GoodsGet where FundBillNo = :r",
                  {{":r", receipt}}),
              (QVariantList{"C1", QStringLiteral("退货"), -480.0, QStringLiteral("现金"), "Y1",
                            QStringLiteral("销售退货单") + no}));
    EXPECT_EQ(row("select BillNo, ThisPay, Settle from DetailGet where FundBillNo = :r", {{":r", receipt}}),
              (QVariantList{no, -480.0, 1}));
    // The receipt carries -480, but the fund ledger books the same money as 480 paid out.
    EXPECT_EQ(row("select Optype, PaySum, GetSum, AccountNo from FundGetPayDlt where FundBillNo = :r", {{":r", receipt}}),
              (QVariantList{QStringLiteral("销售退货付款"), 480.0, 0.0, QStringLiteral("现金")}));
    // 1000 - 480 = 520.
    EXPECT_EQ(test::Balance(db(), "现金"), 520);

    // The edit clearing the refund removes the receipt and gives the account its money back.
    ASSERT_EQ(save(no, test::StoredReturnLines(db(), no), 0, 20), no);
    // Neither count can be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(count("select count(*) from GoodsGet") + count("select count(*) from DetailGet"), 0);
    EXPECT_EQ(count("select count(*) from FundGetPayDlt where Optype = '销售退货付款'"), 0);
    EXPECT_EQ(row("select ifnull(FundBillNo, ''), ifnull(AccountNo, '') from GoodsOutT"), (QVariantList{QString(), QString()}));
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
    // The edit takes the old 10 out before it brings the new 10 in. Without that the stock would
    // stand at 30.
    EXPECT_EQ(stock(), (std::vector<double>{20, 30, 600}));

    // A refund again makes new rows.
    ASSERT_EQ(save(no, test::StoredReturnLines(db(), no), 300, 20), no);
    EXPECT_EQ(count("select count(*) from GoodsGet where PaySum = -300"), 1);
    EXPECT_EQ(count("select count(*) from DetailGet where ThisPay = -300 and BillNo = :n", {{":n", no}}), 1);
    // The account was back at 1000 after the refund was dropped, so 300 leaves 700.
    EXPECT_EQ(test::Balance(db(), "现金"), 700);
    // Changing its amount keeps the receipt's number.
    const QString again = db().scalar("select FundBillNo from GoodsOutT").toString();
    // The old 300 comes back and 250 goes out, which gives 750.
    ASSERT_EQ(save(no, test::StoredReturnLines(db(), no), 250, 20), no);
    EXPECT_EQ(db().scalar("select FundBillNo from GoodsGet").toString(), again);
    EXPECT_EQ(test::Balance(db(), "现金"), 750);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());

    ASSERT_EQ(remove(no), BillStore::Result::Done);
    // After all the edits the delete has to reverse the state stored last. An effect left over
    // from an earlier edit would show up as a difference here.
    EXPECT_EQ(test::SnapshotDifference(start, snapshot()), "");
}

// The sales line holds running totals over all returns made from it, so an edit or a delete may
// only move them by the share of its own return.
TEST_F(SalesReturnRulesTest, ReturnedFiguresOnTheSourceLineAddUpAndEachReturnTakesBackItsOwnShare)
{
    const QString sale = sell({SalesLine("A1", 10, 50)});
    const qint64 line = test::SalesLineIds(db(), sale).value(0);
    const QString first = save("新单", {SalesReturnLine("A1", 5, 50, line)}, 0, 0, sale);
    const QString second = save("新单", {SalesReturnLine("A1", 3, 50, line)}, 0, 0, sale);
    ASSERT_FALSE(second.isEmpty());
    // 5 + 3 = 8 units, which is 400 at the price of 50 and 240 at the cost of 30.
    EXPECT_EQ(back(line), (std::vector<double>{8, 400, 240}));
    EXPECT_EQ(row("select OldBillNo, OutLineId from DetailGsOutT where BillNo = :n", {{":n", first}}),
              (QVariantList{sale, line}));
    // The header passed the number in lower case with a trailing blank; what is stored has to
    // match the sale's number exactly.
    EXPECT_EQ(db().scalar("select BillOutNo from GoodsOutT where BillNo = :n", {{":n", first}}).toString(), sale);

    // An edit of the second return takes back its 3 and adds its new 2.
    QList<BillRecord> lines = test::StoredReturnLines(db(), second);
    lines[0].set("Quantity", 2);
    // Changing the quantity directly does not recalculate the amount, so the test sets it too: 2
    // times 50.
    lines[0].set("Sums", 100);
    ASSERT_EQ(save(second, lines, 0, 0, sale), second);
    // 8 - 3 + 2 = 7.
    EXPECT_EQ(back(line)[0], 7);

    // The sales bill edited and saved in between keeps its line and so the reference.
    sales.Header = test::SalesHeaderFor(test::StoredSalesLines(db(), sale));
    ASSERT_EQ(test::SaveSalesBill(db(), sales, sale, test::StoredSalesLines(db(), sale)), sale);
    // Returns refer to the sales line by Id. If saving the sale gave its lines new Ids, the
    // deletes below would no longer find the line to correct.
    EXPECT_EQ(test::SalesLineIds(db(), sale).value(0), line);
    ASSERT_EQ(remove(first), BillStore::Result::Done);
    // 7 - 5 = 2 units remain from the second return, with 100 at the price and 60 at cost.
    EXPECT_EQ(back(line), (std::vector<double>{2, 100, 60}));
    ASSERT_EQ(remove(second), BillStore::Result::Done);
    EXPECT_EQ(back(line), (std::vector<double>{0, 0, 0}));
}

// Lines without a source Id are matched by goods within the source bill, in line order, passing
// over a line that is already returned in full.
TEST_F(SalesReturnRulesTest, ALineTypedByHandAnswersTheFirstLineOfItsGoodsWithSomethingLeft)
{
    // A1 stands in the first and third lines with 2 and 4 units, and A2 between them must not be
    // matched.
    const QString sale = sell({SalesLine("A1", 2, 50), SalesLine("A2", 1, 10), SalesLine("A1", 4, 40)});
    const QList<qint64> ids = test::SalesLineIds(db(), sale);
    const QString first = save("新单", {SalesReturnLine("A1", 2, 50)}, 0, 0, sale);
    EXPECT_EQ(back(ids[0])[0], 2);
    EXPECT_EQ(back(ids[2])[0], 0);
    // The first line is returned in full: the next one of the goods answers.
    const QString second = save("新单", {SalesReturnLine("A1", 1, 40)}, 0, 0, sale);
    EXPECT_EQ(back(ids[0])[0], 2);
    // The first line has 2 of 2 returned, so this unit goes to the third line, which had all 4
    // left.
    EXPECT_EQ(back(ids[2])[0], 1);
    EXPECT_EQ(db().scalar("select OutLineId from DetailGsOutT where BillNo = :n", {{":n", second}}).toLongLong(), ids[2]);
    // A return without a source bill marks nothing.
    save("新单", {SalesReturnLine("A1", 1, 40)});
    // The third return of the day, hence the number. Its header holds only a blank as the source,
    // which has to count as none.
    EXPECT_TRUE(db().scalar("select OutLineId from DetailGsOutT where BillNo = 'XT24031500003'").isNull());
    // The third line still had 3 units to give, so a search without regard to the bill could have
    // marked it.
    EXPECT_EQ(back(ids[2])[0], 1);
}

// With Ischeck on, saving the return leaves stock and goods ledger alone, but the refund and the
// figures on the sales line take effect at once.
TEST_F(SalesReturnRulesTest, WhileStockMovesAtTheAuditOnlyTheMoneyAndTheReturnedFiguresAreWritten)
{
    const QString sale = sell({SalesLine("A1", 10, 50)});
    const qint64 line = test::SalesLineIds(db(), sale).value(0);
    // Switched on only after the sale, which has therefore already taken its goods out of stock.
    core::Session().AcctSettings.Ischeck = true;
    const auto before = stock();
    const QString no = save("新单", {SalesReturnLine("A1", 4, 50, line)}, 100, 0, sale);
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(count("select count(*) from GsInOutDlt where BillNo = :n", {{":n", no}}), 0);
    // IsRk records on the return itself that its goods were not brought in; in a return that moves
    // stock it is 1.
    EXPECT_EQ(db().scalar("select IsRk from GoodsOutT where BillNo = :n", {{":n", no}}).toInt(), 0);
    EXPECT_EQ(back(line)[0], 4);
    // The refund of 100 is paid right away: 1000 - 100 = 900.
    EXPECT_EQ(test::Balance(db(), "现金"), 900);
    // The stored return is undone by its own flag: turning the setting off later moves no stock.
    core::Session().AcctSettings.Ischeck = false;
    ASSERT_EQ(remove(no), BillStore::Result::Done);
    // Had the delete gone by the current setting, it would have taken out 4 units that never came
    // in.
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(back(line)[0], 0);
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
}

// The price handed over by the checks turns into a stock row within the save's own transaction, so
// a save that fails must not leave the row behind.
TEST_F(SalesReturnRulesTest, ACostPriceGivenAtTheChecksBecomesTheStockRowInsideTheSave)
{
    // The key joins goods and storage, and has to name B because the line is moved there.
    rules.CostPrices.insert(sales::StockKey("A2", "B"), 2.5);
    BillRecord l = SalesReturnLine("A2", 4, 10);
    l.set("StorageNo", "B");
    db::faults::reset();
    // The failure comes at the commit, after the statements have run, so the new stock row can
    // only vanish by rollback.
    db::faults::failCommit();
    script.answer(QMessageBox::Ok);
    EXPECT_TRUE(save("新单", {l}).isEmpty());
    EXPECT_EQ(count("select count(*) from GoodsStock where GoodsId = 'A2'"), 0);
    // The same save now succeeds without a reset, so the fault struck only once. The price also
    // has to be still in rules after the failed attempt.
    ASSERT_FALSE(save("新单", {l}).isEmpty());
    // 4 units at 2.5 make a cost sum of 10.
    EXPECT_EQ(numbers("select Quantity, CostPrice, CostSum from GoodsStock where GoodsId = 'A2' and StorageNo = 'B'"),
              (std::vector<double>{4, 2.5, 10}));
}

// Unlike the refund test, this one also undoes the sale, so both bills' effects on shared stock
// and sales lines have to cancel out.
TEST_F(SalesReturnRulesTest, SaleReturnAndTheirDeletesLeaveEveryTableAtItsStart)
{
    const auto start = snapshot();
    const QString sale = sell({SalesLine("A1", 6, 50), SalesLine("S9", 1, 50)});
    const QList<qint64> ids = test::SalesLineIds(db(), sale);
    // Part of the first line and the whole of the second, refunded in full: 2 times 50 plus 50 is
    // 150.
    const QString ret = save("新单", {SalesReturnLine("A1", 2, 50, ids[0]), SalesReturnLine("S9", 1, 50, ids[1])}, 150, 0, sale);
    ASSERT_FALSE(ret.isEmpty());
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    // The return goes first, because its delete writes to the sales lines, which must still exist
    // then.
    ASSERT_EQ(remove(ret), BillStore::Result::Done);
    ASSERT_EQ(test::DeleteSalesBill(db(), sales, sale), BillStore::Result::Done);
    EXPECT_EQ(test::SnapshotDifference(start, snapshot()), "");
}

TEST_F(SalesReturnRulesTest, AFailureAtEveryStatementOfASaveOrADeleteLeavesEveryTableUnchanged)
{
    const QString sale = sell({SalesLine("A1", 6, 50), SalesLine("S9", 1, 50)});
    const QList<qint64> ids = test::SalesLineIds(db(), sale);
    // This return stays stored as the target for the edits and the delete below; its refund gives
    // them receipt and fund rows to change.
    const QString stored = save("新单", {SalesReturnLine("A1", 2, 50, ids[0]), SalesReturnLine("S9", 1, 50, ids[1])}, 30, 5, sale);
    ASSERT_FALSE(stored.isEmpty());
    // Each entry runs one complete write and reports whether it was done, together with the
    // message expected when it fails. Saves and the delete have different messages.
    const struct {
        const char* name;
        std::function<bool()> run;
        const char* message;
    } writes[] = {
        {"new return with refund", [&] { return !save("新单", {SalesReturnLine("A1", 1, 50, ids[0]), SalesReturnLine("A2", 1, 10)}, 10, 0, sale).isEmpty(); },
         "存盘失败！"},
        {"edit", [&] {
             // Read again on each run, so that an attempt starts from what is stored and not from
             // lines changed by the one before.
             QList<BillRecord> lines = test::StoredReturnLines(db(), stored);
             lines[0].set("Quantity", 3);
             return !save(stored, lines, 40, 0, sale).isEmpty();
         },
         "存盘失败！"},
        {"edit dropping the refund", [&] { return !save(stored, test::StoredReturnLines(db(), stored), 0, 0, sale).isEmpty(); },
         "存盘失败！"},
        {"delete", [&] { return remove(stored) == BillStore::Result::Done; }, "删除出错！"},
    };
    // The new return brings in A2, which has no stock row in storage A. The price stands in for
    // what the checks would have handed over.
    rules.CostPrices.insert(sales::StockKey("A2", "A"), 3);
    for (const auto& w : writes) test::ExpectEveryFailureLeavesNoTrace(db(), w.name, w.run, w.message, 6);
    // Stock and goods ledger still have to agree once all the writes have been put through their
    // failures.
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}
