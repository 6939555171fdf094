// The rules of receipts and payments against a real account set: numbering, the automatic
// allocation, the open bills oldest first, what a save writes and what an edit and a delete give
// back, the refusals of rows goods bills and orders made, and a failure at every step.

#include "bills/posting/NextBillNo.h"
#include "money/FundChecks.h"
#include "money/OpenBillList.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "sales/SalesBillRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/FundData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using money::AllocationRow;
using money::FundAllocation;
using money::FundBillStore;
using money::FundKind;
using money::OpenBillList;

namespace {

// Every test starts from the same figures, put in by SetUp: three open sales bills of 100 for C1,
// two open purchase bills of 100 for S1, 1000 on 现金 and 500 on 银行. The balances and list sizes
// expected below are counted from these, so a change to the installed data shifts nearly every
// test. Results are read back both through OpenBillList and with plain SQL.
class FundRulesTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallFundData(db()); }
    QVariant one(const QString& sql, const db::Params& p = {}) { return db().scalar(sql, p); }
    // Keeps the first column only, so callers that want several values per row join them with ||
    // in the query. The order of the list is that of the query, hence the "order by Id" in the
    // callers.
    QStringList column(const QString& sql, const db::Params& p = {})
    {
        db::Statement st(db(), sql);
        st.bindAll(p);
        QStringList out;
        while (st.step()) out << st.value(0).toString();
        return out;
    }
    // Reads the list anew at each call: open() after a save shows what is left then, while rows a
    // test took earlier keep their old figures.
    QList<AllocationRow> open(const FundKind& kind = FundKind::Receipt(), const QString& partner = "C1")
    {
        return OpenBillList::Load(db(), kind, partner);
    }
    QStringList thisPays(const QList<AllocationRow>& rows)
    {
        // QString::number writes six significant digits by default. A remainder such as
        // 0.04999999999999996 therefore compares as "0.05", and a whole amount has no decimals.
        QStringList out;
        for (const AllocationRow& r : rows) out << QString::number(r.ThisPay);
        return out;
    }
    // Saves `amount` over C1's open bills, allocated automatically.
    QString receipt(double amount, const QString& account = "现金")
    {
        // The rows are read just before they are allocated, so a second call in one test would
        // settle only what the first one left open. The empty number passed to SaveFund asks for a
        // new bill, and the number given to it comes back.
        QList<AllocationRow> rows = open();
        FundAllocation::AutoAllocate(rows, amount);
        return test::SaveFund(db(), FundKind::Receipt(), QString(), test::FundHeaderFor(FundKind::Receipt(), amount, account),
                              rows);
    }
    // An answer has to be queued before the call that opens the message box. The texts of the
    // boxes shown are kept in order until clear().
    test::DialogScript script;
};

} // namespace

TEST_F(FundRulesTest, NumbersFollowTheFormatOfTheBusinessDateAndCountOnFromTheHighest)
{
    // For 2024-03-15 the date part is 240315, 2403, 24 or nothing. The counter fills up the rest
    // of eleven digits, so it is 5, 7, 9 or 11 digits wide.
    const struct {
        int billfmt;
        const char* first;
    } cases[] = {{0, "SK24031500001"}, {1, "SK24030000001"}, {2, "SK24000000001"}, {3, "SK00000000001"}};
    for (const auto& c : cases) {
        // Each case expects the number 1, so the table is emptied first. The format must be set
        // before the save, which is where the number is made.
        db().execute("delete from GoodsGet");
        core::Session().AcctSettings.Billfmt = c.billfmt;
        EXPECT_EQ(test::SaveFund(db(), FundKind::Receipt(), "新单", test::FundHeaderFor(FundKind::Receipt(), 10), {}),
                  c.first)
            << "Billfmt " << c.billfmt;
    }
    core::Session().AcctSettings.Billfmt = 0;
    // The row saved last in the loop, SK00000000001, is still in the table and must not disturb
    // the daily format. The highest number of the day is 00009, so the next is 00010, with the
    // carry kept inside the five digits.
    db().execute("insert into GoodsGet (FundBillNo, Dates, Client, PaySum) values ('SK24031500009', '2024-03-15', 'C1', 1)");
    EXPECT_EQ(test::SaveFund(db(), FundKind::Receipt(), "", test::FundHeaderFor(FundKind::Receipt(), 10), {}),
              "SK24031500010");
    // Payments count on their own: the first one gets 00001 although a receipt already holds
    // 00010.
    EXPECT_EQ(test::SaveFund(db(), FundKind::Payment(), "", test::FundHeaderFor(FundKind::Payment(), 10), {}),
              "FK24031500001");
}

TEST_F(FundRulesTest, TheAutomaticAllocationSettlesOldestFirstUntilTheAmountIsUsedUp)
{
    // A row takes its NotPay or what is left of the amount, whichever is less. A return has a
    // negative NotPay and adds to what is left: 250 with -30 first leaves 280, which pays 100, 100
    // and 80. Money beyond the open total stays unallocated, as with 500 over two bills of 100.
    const struct {
        const char* name;
        QList<double> notPay;
        double amount;
        QStringList expected;
    } cases[] = {
        {"three bills of 100, 250", {100, 100, 100}, 250, {"100", "100", "50"}},
        {"a return first takes its whole amount", {-30, 100, 100, 100}, 250, {"-30", "100", "100", "80"}},
        {"more than is open", {100, 100}, 500, {"100", "100"}},
        {"cents are not lost", {0.1, 0.2, 0.3}, 0.35, {"0.1", "0.2", "0.05"}},
        {"a negative amount settles nothing", {100, 100}, -20, {"0", "0"}},
    };
    for (const auto& c : cases) {
        // The rows are built in memory with NotPay alone, so these cases depend on no stored bill.
        QList<AllocationRow> rows;
        for (double n : c.notPay) {
            AllocationRow r;
            r.NotPay = n;
            rows.append(r);
        }
        FundAllocation::AutoAllocate(rows, c.amount);
        EXPECT_EQ(thisPays(rows), c.expected) << c.name;
    }
    // Rows after the point where the amount ran out keep what the user typed.
    QList<AllocationRow> rows(3);
    for (AllocationRow& r : rows) r.NotPay = 100;
    rows[2].ThisPay = 7;
    // 150 pays 100 and 50 and is then used up. The third row is not reached, so its 7 is neither
    // overwritten nor set to 0.
    FundAllocation::AutoAllocate(rows, 150);
    EXPECT_EQ(thisPays(rows), (QStringList{"100", "50", "7"}));
}

TEST_F(FundRulesTest, AReceiptSettlesTheOpenBillsPostsItsLedgerRowAndRaisesTheAccount)
{
    // Taken before the save because a fully settled bill leaves the list, and its old figures
    // could not be read afterwards.
    const QList<AllocationRow> before = open();
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before[0].BillNo, "XS24030100001");
    EXPECT_EQ(before[2].Dates, "2024-03-10");
    EXPECT_EQ(before[0].NotPay, 100);

    const QString no = receipt(250);
    ASSERT_EQ(no, "SK24031500001");
    // The NotPay stored with a line is what was open before this receipt, not what remains: the
    // last line pays 50 of 100 and keeps 100.
    EXPECT_EQ(column("select BillNo || ':' || ThisPay || ':' || NotPay from DetailGet where FundBillNo = :n order by Id",
                     {{":n", no}}),
              (QStringList{"XS24030100001:100:100", "XS24030500001:100:100", "XS24031000001:50:100"}));
    // Isover is 1 because the three lines add up to the full 250. coalesce lets a null PayType and
    // an empty one read alike, both meaning a bill entered by hand.
    EXPECT_EQ(test::joined(db(), "select Client, PaySum, AccountNo, Isover, coalesce(PayType, '') from GoodsGet "
                                 "where FundBillNo = :n",
                           {{":n", no}}),
              QStringLiteral("C1/250/现金/1/"));
    // A receipt makes one ledger row with its amount in GetSum and 0 in PaySum; a payment fills
    // them the other way round.
    EXPECT_EQ(test::joined(db(), "select Optype, GetSum, PaySum, AccountNo, Client, Brief from FundGetPayDlt "
                                 "where FundBillNo = :n order by Id",
                           {{":n", no}}, "|", "\n"),
              QStringLiteral("收款单|250|0|现金|C1|【现金】收到【客户甲】款 :王五:"));
    // 1000 at the start plus the 250 received.
    EXPECT_EQ(test::Balance(db(), "现金"), 1250);
    // The two bills paid in full are gone. The third stays with 50 in BePay and 50 in NotPay,
    // which again add up to its 100.
    const QList<AllocationRow> after = open();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].BillNo, "XS24031000001");
    EXPECT_EQ(after[0].BePay, 50);
    EXPECT_EQ(after[0].NotPay, 50);

    // A second receipt over what is left: only lines with an amount are stored, Isover false
    // when the amount is more than what was allocated.
    QList<AllocationRow> rows = open();
    // Only 50 of the 80 received goes to a bill. The other 30 is not allocated, so Isover becomes
    // 0, yet the bill itself is now closed and the list is empty.
    rows[0].ThisPay = 50;
    const QString second =
        test::SaveFund(db(), FundKind::Receipt(), "", test::FundHeaderFor(FundKind::Receipt(), 80), rows);
    EXPECT_EQ(one("select Isover from GoodsGet where FundBillNo = :n", {{":n", second}}).toInt(), 0);
    EXPECT_TRUE(open().isEmpty());
}

TEST_F(FundRulesTest, AReturnCountsOnceAsANegativeOpenBillAndTypedAmountsAreStoredAsTyped)
{
    // GoodsOutT holds the amount of a return as a positive 30; the minus sign appears only in the
    // open list. Its date lies before the first sale, so it comes first there.
    db().execute("insert into GoodsOutT (BillNo, Dates, Client, TotalSum, DecSum) values "
                 "('XT24022800001', '2024-02-28', 'C1', 30, 0)");
    QList<AllocationRow> rows = open();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].BillNo, "XT24022800001");
    EXPECT_EQ(rows[0].NotPay, -30);
    // The return raises the 250 to 280, which is why the last bill gets 80 and not 50.
    FundAllocation::AutoAllocate(rows, 250);
    EXPECT_EQ(thisPays(rows), (QStringList{"-30", "100", "100", "80"}));
    // These changes come after AutoAllocate, which would otherwise write over them. The -5 is kept
    // although the bill is open by a positive 100, so a save does not correct the sign or the size
    // of a typed amount.
    rows[3].ThisPay = -5; // typed by the user
    rows[2].ThisPay = 0;  // not stored, whatever its discount
    rows[2].ThisDecSum = 3;
    const QString no = test::SaveFund(db(), FundKind::Receipt(), "", test::FundHeaderFor(FundKind::Receipt(), 250), rows);
    EXPECT_EQ(column("select BillNo || ':' || ThisPay from DetailGet where FundBillNo = :n order by Id", {{":n", no}}),
              (QStringList{"XT24022800001:-30", "XS24030100001:100", "XS24031000001:-5"}));
    // The stored lines come to -30 + 100 - 5 = 65, far from the 250 received, so the receipt is
    // not settled.
    EXPECT_EQ(one("select Isover from GoodsGet").toInt(), 0);
}

TEST_F(FundRulesTest, EditingMovesTheMoneyToTheNewAccountAndDeletingGivesEverythingBack)
{
    // Taken before the first save, so the comparison at the end covers the save, the edit and the
    // delete together: a row or balance that any of them leaves behind shows up as a difference.
    const auto before = test::SnapshotTables(db());
    const QString no = receipt(250);
    // An edit has to start from the stored lines. The open list no longer has the two bills this
    // receipt paid in full, and saving from it would drop them.
    QList<AllocationRow> rows = OpenBillList::StoredLines(db(), FundKind::Receipt(), no);
    ASSERT_EQ(rows.size(), 3);
    // Passing an existing number makes this an edit, which keeps the number.
    EXPECT_EQ(test::SaveFund(db(), FundKind::Receipt(), no, test::FundHeaderFor(FundKind::Receipt(), 250, "银行"), rows),
              no);
    // The old 250 is taken off 现金, back to 1000, and added to 银行, from 500 to 750. Without the
    // first half the money would count twice.
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
    EXPECT_EQ(test::Balance(db(), "银行"), 750);
    EXPECT_EQ(test::joined(db(), "select AccountNo, GetSum from FundGetPayDlt where FundBillNo = :n order by Id",
                           {{":n", no}}, ":", "\n"),
              QStringLiteral("银行:250"));
    // The ledger row and the three lines are replaced, not added to: a second edit would find one
    // row and three lines again.
    EXPECT_EQ(one("select count(*) from DetailGet where FundBillNo = :n", {{":n", no}}).toInt(), 3);

    FundBillStore store(db(), FundKind::Receipt());
    EXPECT_EQ(store.Delete(no), FundBillStore::Result::Done);
    // SnapshotDifference gives an empty text when nothing differs.
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    EXPECT_EQ(open().size(), 3);
}

TEST_F(FundRulesTest, ASettlementDiscountClosesABillUntilTheReceiptIsDeleted)
{
    QList<AllocationRow> rows = open();
    // 90 paid and 10 let off make up the 100 owed, so the bill counts as closed although less
    // money came in.
    rows[0].ThisPay = 90;
    rows[0].ThisDecSum = 10;
    const QString no = test::SaveFund(db(), FundKind::Receipt(), "", test::FundHeaderFor(FundKind::Receipt(), 90), rows);
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(open().size(), 2);
    EXPECT_EQ(open()[0].BillNo, "XS24030500001");
    FundBillStore store(db(), FundKind::Receipt());
    ASSERT_EQ(store.Delete(no), FundBillStore::Result::Done);
    ASSERT_EQ(open().size(), 3);
    EXPECT_EQ(open()[0].NotPay, 100);
    // The discount is also looked for on the sales bills themselves. One left in DecSum after the
    // delete would have outlived the receipt that gave it.
    EXPECT_EQ(one("select sum(DecSum) from GoodsOut").toDouble(), 0);
}

TEST_F(FundRulesTest, TheOpeningDebtIsOfferedPerPartnerAndAnOpeningCreditIsNot)
{
    // Only an opening amount above zero makes a row. C1 gets a fourth row of 80 ahead of its three
    // bills, while the -40 of S1 adds nothing to its two.
    db().execute("update Client set FirstOwe = 80 where Id in ('C1', 'C2')");
    db().execute("update Client set SFirstOwe = -40 where Id = 'S1'");
    QList<AllocationRow> rows = open();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].BillNo, QStringLiteral("期初欠收"));
    EXPECT_EQ(rows[0].Dates, "2024-01-01");
    EXPECT_EQ(rows[0].NotPay, 80);
    EXPECT_EQ(open(FundKind::Payment(), "S1").size(), 2);

    // What C2 settles on its opening debt does not settle C1's.
    QList<AllocationRow> c2 = open(FundKind::Receipt(), "C2");
    // C2 has no bills of its own, so the single row is its opening debt.
    ASSERT_EQ(c2.size(), 1);
    c2[0].ThisPay = 30;
    money::FundHeader h = test::FundHeaderFor(FundKind::Receipt(), 30);
    // FundHeaderFor fills in C1 for a receipt, so the partner has to be changed to match the rows.
    h.Partner = "C2";
    ASSERT_FALSE(test::SaveFund(db(), FundKind::Receipt(), "", h, c2).isEmpty());
    // An opening row carries a fixed text in place of a bill number, so the number alone cannot
    // tell whose debt was settled. The partner must count too: C2 falls from 80 to 50 and C1 stays
    // at 80.
    EXPECT_EQ(open(FundKind::Receipt(), "C2")[0].NotPay, 50);
    EXPECT_EQ(open()[0].NotPay, 80);
}

TEST_F(FundRulesTest, WithIsselacctAReceiptSettlingNothingNeedsNoAccountButAPaymentDoes)
{
    core::Session().AcctSettings.isselacct = true;
    // The account is left empty in each call and the question callback always agrees, so the kind
    // and the allocated amount alone decide the result.
    auto check = [](const FundKind& kind, double allocated) {
        money::FundCheckInput in;
        in.Dates = core::Session().BusinessDate;
        in.Partner = "C1";
        in.AmountText = "100";
        in.Allocated = allocated;
        return money::CheckFundBill(kind, in, [](const QString&) { return true; });
    };
    // No answer is queued here because no box is expected. The list of texts below confirms it: it
    // has two entries, for the two refusals.
    EXPECT_TRUE(check(FundKind::Receipt(), 0));
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check(FundKind::Receipt(), 100));
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check(FundKind::Payment(), 0));
    EXPECT_EQ(script.texts(), (QStringList{"请先选择收款帐号,否则不能保存!", "请先选择付款帐号,否则不能保存!"}));

    // Without an account the ledger still records the 100, but there is no balance to raise and 现金
    // stays at 1000.
    const QString no = test::SaveFund(db(), FundKind::Receipt(), "", test::FundHeaderFor(FundKind::Receipt(), 100, ""), {});
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
    EXPECT_EQ(one("select GetSum from FundGetPayDlt where FundBillNo = :n", {{":n", no}}).toDouble(), 100);
}

TEST_F(FundRulesTest, TheChecksRefuseWithTheirTexts)
{
    // Each case breaks one rule and keeps the others, so the message shows which check refused.
    const struct {
        const char* name;
        QDate date;
        const char* partner;
        const char* amount;
        const char* message;
    } cases[] = {
        {"before the start", QDate(2023, 12, 31), "C1", "10", "录单日期小于建帐日期,请重新输入!"},
        {"no client", QDate(2024, 3, 15), "", "10", "请输入客户编码,否则不能保存!"},
        {"no amount", QDate(2024, 3, 15), "C1", "", "请输入收款金额,否则不能保存!"},
        {"amount 0", QDate(2024, 3, 15), "C1", "0", "请输入收款金额,否则不能保存!"},
    };
    for (const auto& c : cases) {
        // Texts pile up over the calls; clearing them leaves just the message of the current case
        // to compare.
        script.clear();
        script.answer(QMessageBox::Ok);
        money::FundCheckInput in{c.date, c.partner, c.amount, "现金", 0};
        EXPECT_FALSE(money::CheckFundBill(FundKind::Receipt(), in, [](const QString&) { return true; })) << c.name;
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    // Only an empty amount and 0 are refused. A negative one passes, so money can be given back on
    // a receipt.
    money::FundCheckInput negative{QDate(2024, 3, 15), "C1", "-20", "现金", 0};
    EXPECT_TRUE(money::CheckFundBill(FundKind::Receipt(), negative, [](const QString&) { return true; }));
    QString asked;
    money::FundCheckInput later{QDate(2024, 3, 20), "C1", "20", "现金", 0};
    // A date after the business date is not an error but a question. It goes to the callback
    // instead of a message box, and answering no makes the check fail.
    EXPECT_FALSE(money::CheckFundBill(FundKind::Receipt(), later, [&](const QString& q) {
        asked = q;
        return false;
    }));
    EXPECT_EQ(asked, QStringLiteral("录单日期:2024-03-20大于业务日期:2024-03-15,是否保存？"));
}

TEST_F(FundRulesTest, RowsMadeByGoodsBillsAndOrdersAndClosedRowsAreRefused)
{
    // A sales bill that takes money makes its own receipt.
    sales::SalesBillRules rules;
    const QList<bills::BillRecord> lines{test::SalesLine("A1", 2, 50)};
    rules.Header = test::SalesHeaderFor(lines, 100);
    const QString sale = test::SaveSalesBill(db(), rules, "", lines);
    // The receipt is found through the link on the sales bill, so the test does not depend on the
    // number it was given.
    const QString made = one("select FundBillNo from GoodsOut where BillNo = :b", {{":b", sale}}).toString();
    ASSERT_FALSE(made.isEmpty());
    // One row for each cause: a refund, an order's advance, and two plain receipts with a null
    // PayType. The plain ones are then marked, one by Checkstr and one by Confirms, so their
    // refusals can come only from that mark.
    db().execute(
        "insert into GoodsGet (FundBillNo, Dates, Client, PaySum, PayType) values "
        "('SK24031400001', '2024-03-14', 'C1', -20, '退货'), ('SK24031400002', '2024-03-14', 'C1', 60, '预收款'), "
        "('SK24031400003', '2024-03-14', 'C1', 10, null), ('SK24031400004', '2024-03-14', 'C1', 10, null)");
    db().execute("update GoodsGet set Checkstr = '已审核' where FundBillNo = 'SK24031400003'");
    db().execute("update GoodsGet set Confirms = 1 where FundBillNo = 'SK24031400004'");
    db().execute("insert into GoodsOutT (BillNo, Dates, Client, TotalSum, FundBillNo) values "
                 "('XT24031400001', '2024-03-14', 'C1', 20, 'SK24031400001')");
    db().execute("insert into GoodsOutOrder (BillNo, Dates, Client, PaySum, AccountNo, FundBillNo) values "
                 "('XD24031400001', '2024-03-14', 'C1', 60, '现金', 'SK24031400002')");

    const FundKind& k = FundKind::Receipt();
    // The refusals share one signature, so each case can name the function it asks. The type
    // refusals use one text for a sale and a return, while the state refusal tells them apart. An
    // empty text means no refusal: an order's advance may be edited here but not deleted.
    const struct {
        QString number;
        money::FundRefusal (*refusal)(db::Connection&, const FundKind&, const QString&);
        const char* text;
    } cases[] = {
        {made, &FundBillStore::EditTypeRefusal, "此单是直接销售收款,不能修改!"},
        {made, &FundBillStore::EditStateRefusal, "此单为销售单直接收款,不能修改!"},
        {made, &FundBillStore::DeleteTypeRefusal, "此单是直接销售收款,不能删除!"},
        {"SK24031400001", &FundBillStore::EditTypeRefusal, "此单是直接销售收款,不能修改!"},
        {"SK24031400001", &FundBillStore::EditStateRefusal, "此单为销售退货单直接退款,不能修改!"},
        {"SK24031400001", &FundBillStore::DeleteTypeRefusal, "此单是直接销售收款,不能删除!"},
        {"SK24031400002", &FundBillStore::EditTypeRefusal, ""},
        {"SK24031400002", &FundBillStore::DeleteTypeRefusal, "此单是直接订货收款,不能在这里删除!"},
        {"SK24031400003", &FundBillStore::EditStateRefusal, "单据已经审核,不能修改!"},
        {"SK24031400003", &FundBillStore::DeleteStateRefusal, "单据已经审核,不能删除!"},
        {"SK24031400004", &FundBillStore::EditStateRefusal, "单据已经月结,不能修改!"},
        {"SK24031400004", &FundBillStore::DeleteStateRefusal, "单据已经月结,不能删除!"},
        {"新单", &FundBillStore::EditStateRefusal, "请先查找单据,再修改!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.refusal(db(), k, c.number).Text, QString::fromUtf8(c.text)) << c.number.toStdString() << " " << c.text;
    EXPECT_TRUE(FundBillStore::BelongsToOrder(db(), k, "SK24031400002"));

    // The store refuses them too, and changes nothing.
    const auto before = test::SnapshotTables(db());
    // Each number needs two answers, one for the refused save and one for the refused delete. The
    // order's advance is not in this list because its edit is allowed; its delete is tried alone
    // below.
    for (const QString& n : {made, QStringLiteral("SK24031400001"), QStringLiteral("SK24031400003")}) {
        script.answer(QMessageBox::Ok);
        EXPECT_TRUE(test::SaveFund(db(), k, n, test::FundHeaderFor(k, 5), {}).isEmpty()) << n.toStdString();
        script.answer(QMessageBox::Ok);
        FundBillStore store(db(), k);
        EXPECT_EQ(store.Delete(n), FundBillStore::Result::Refused) << n.toStdString();
    }
    script.answer(QMessageBox::Ok);
    EXPECT_EQ(FundBillStore(db(), k).Delete("SK24031400002"), FundBillStore::Result::Refused);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");

    // The order's advance edited here stays the order's: its type, amount and client.
    money::FundHeader h = test::FundHeaderFor(k, 999, "银行");
    // Every field set here differs from the stored row, which shows which ones an edit may change:
    // the account and the date are taken over, while the 60 and C1 stay in spite of 999 and C2.
    h.Partner = "C2";
    h.Dates = QDate(2024, 3, 13);
    EXPECT_EQ(test::SaveFund(db(), k, "SK24031400002", h, {}), "SK24031400002");
    EXPECT_EQ(test::joined(db(), "select PayType, PaySum, Client, AccountNo, Dates from GoodsGet "
                                 "where FundBillNo = 'SK24031400002'"),
              QStringLiteral("预收款/60/C1/银行/2024-03-13"));
    // The order still points to its advance; an edit that gave the bill a new number would break
    // this link.
    EXPECT_EQ(one("select FundBillNo from GoodsOutOrder").toString(), "SK24031400002");
}

TEST_F(FundRulesTest, DeletingAPlainReceiptAnOrderPointsToClearsTheOrdersAdvance)
{
    // Unlike the advance with PayType 预收款, this receipt has no type and may be deleted. Only the
    // order knows of the link, so the delete has to look for orders with this number and set their
    // amount to 0 and their account and number to empty.
    const QString no = receipt(60);
    db().execute("insert into GoodsOutOrder (BillNo, Dates, Client, PaySum, AccountNo, FundBillNo) values "
                 "('XD24031400001', '2024-03-14', 'C1', 60, '现金', :n)",
                 {{":n", no}});
    ASSERT_EQ(FundBillStore(db(), FundKind::Receipt()).Delete(no), FundBillStore::Result::Done);
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo, FundBillNo from GoodsOutOrder"), "0//");
}

TEST_F(FundRulesTest, APaymentMirrorsTheReceiptOnPurchaseBillsAndReturns)
{
    db().execute("insert into GoodsInT (BillNo, Dates, Supplier, TotalSum, DecSum) values "
                 "('JT24030100001', '2024-03-01', 'S1', 30, 0)");
    const auto before = test::SnapshotTables(db());
    QList<AllocationRow> rows = open(FundKind::Payment(), "S1");
    ASSERT_EQ(rows.size(), 3);
    // The return turns 150 into 180, which pays 100 and 80. The lines add up to 150 again, so
    // Isover is 1 below, and the second bill stays open with 20.
    FundAllocation::AutoAllocate(rows, 150);
    EXPECT_EQ(thisPays(rows), (QStringList{"-30", "100", "80"}));
    const FundKind& k = FundKind::Payment();
    const QString no = test::SaveFund(db(), k, "", test::FundHeaderFor(k, 150), rows);
    ASSERT_EQ(no, "FK24031500001");
    EXPECT_EQ(test::joined(db(), "select Optype, GetSum, PaySum, Brief from FundGetPayDlt order by Id", {}, "|", "\n"),
              QStringLiteral("进货付款|0|150|【现金】付款给【供应商甲】款:王五:"));
    EXPECT_EQ(test::Balance(db(), "现金"), 850);
    EXPECT_EQ(one("select Isover from GoodsPay").toInt(), 1);
    EXPECT_EQ(open(k, "S1").size(), 1);

    EXPECT_EQ(test::SaveFund(db(), k, no, test::FundHeaderFor(k, 150, "银行"), OpenBillList::StoredLines(db(), k, no)), no);
    // The edit gives the 150 back to 现金 and takes it from 银行, 500 down to 350: the receipt's steps
    // with the signs turned.
    EXPECT_EQ(test::Balance(db(), "现金"), 1000);
    EXPECT_EQ(test::Balance(db(), "银行"), 350);
    ASSERT_EQ(FundBillStore(db(), k).Delete(no), FundBillStore::Result::Done);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(FundRulesTest, AFailureAtAnyStepOfASaveAnEditOrADeleteLeavesNoTrace)
{
    // The receipt round ends with a delete that succeeds, so the payment round starts from the
    // untouched balances.
    for (const FundKind* kind : {&FundKind::Receipt(), &FundKind::Payment()}) {
        const QString partner = kind->MoneyIn ? "C1" : "S1";
        QList<AllocationRow> rows = open(*kind, partner);
        FundAllocation::AutoAllocate(rows, 150);
        const money::FundHeader h = test::FundHeaderFor(*kind, 150);
        QString saved;
        // The action reports success by returning true. The number is caught in saved from inside
        // the lambda, because the edit and the delete below need the bill of the run that went
        // through.
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "new bill", [&] { return !(saved = test::SaveFund(db(), *kind, "", h, rows)).isEmpty(); },
            "存盘失败！", 5);
        ASSERT_FALSE(saved.isEmpty());
        // The stored lines are read inside the action, so each run works on what the database
        // holds then. Changing the account makes the edit touch two balances, and a failure
        // between them must undo the first.
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "edit",
            [&] {
                return !test::SaveFund(db(), *kind, saved, test::FundHeaderFor(*kind, 120, "银行"),
                                       OpenBillList::StoredLines(db(), *kind, saved))
                            .isEmpty();
            },
            "存盘失败！", 8);
        // Comes last because a run that succeeds removes the bill the other two steps work on.
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "delete",
            [&] { return FundBillStore(db(), *kind).Delete(saved) == FundBillStore::Result::Done; }, "删除出错！",
            5);
    }
}
