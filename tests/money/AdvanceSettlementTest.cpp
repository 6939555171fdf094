// The advance settlements as the clerk uses them: opened from the main menu, an unsettled receipt
// or payment chosen in the finder, "自动分配", "重新对单结算", saved; what they list (every bill
// once, the opening credit too), what they refuse, and that no money moves and a failure at any
// step of the save leaves no trace; settled and then deleted, an advance leaves every table as it was.

#include "bills/base/MyEdit.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "money/AdvanceSettlement.h"
#include "money/MoneyMenu.h"
#include "money/OpenBillList.h"
#include "money/uFindFundBill.h"
#include "money/uFundGet1.h"
#include "money/uFundPay1.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/FundWindowFixture.h"
#include "tests/support/Rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using money::AdvanceSettlement;
using money::AllocationRow;
using money::FundAllocation;
using money::FundBillStore;
using money::FundKind;

namespace {

// The tests settle advances two ways: through the windows, with every modal box answered by a
// script queued beforehand, or directly through FundBillStore with rows from AdvanceSettlement.
// Both ways read and write the same database, so the tables can be compared before and after
// either. Rows are compared as "bill:open amount:ThisPay".
class AdvanceSettlementTest : public test::FundWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the updates below change bills that it stores, and would
        // match no row before it has run.
        FundWindowFixture::SetUp();
        // C1's open bills: 100, 150 and 200.
        db().execute("update GoodsOut set TotalSum = 150 where BillNo = 'XS24030500001'");
        db().execute("update GoodsOut set TotalSum = 200 where BillNo = 'XS24031000001'");
    }
    // An advance received from C1 (paid to S1) that settles nothing yet.
    QString advance(const FundKind& kind, double amount)
    {
        // The empty number makes this a new bill, and the empty row list leaves the whole amount
        // unallocated. The number given to the bill is returned.
        return test::SaveFund(db(), kind, QString(), test::FundHeaderFor(kind, amount), {});
    }
    // Opens the window from its menu item; the finder, which opens with it, takes `number`
    // (empty: it is cancelled) and says what it listed; `boxes` message boxes after it are
    // answered OK.
    template <typename T>
    T* open(const char* item, const QString& number, QStringList* listed = nullptr, int boxes = 0)
    {
        // The handler must be queued before the menu item is triggered, because the finder opens
        // during trigger(). It captures this call's parameters by reference, so it must also have
        // run before open() returns.
        script.dialog<money::TFrmFindFundBill>([&](money::TFrmFindFundBill& d) {
            EXPECT_EQ(d.AdvanceMode, 1);
            const int col = d.ADOQuery1.fieldByName("FundBillNo").index();
            QStringList seen;
            for (int i = 0; i < d.ADOQuery1.rowCount(); ++i) seen << d.ADOQuery1.rowValue(i, col).toString();
            if (listed) *listed = seen;
            if (number.isEmpty()) return d.BtCancelClick();
            // ASSERT_TRUE leaves only this handler, not the test: when the number is not listed, a
            // failure is recorded, Bt_okClick is not reached, and open() still goes on to look for
            // the window.
            ASSERT_TRUE(d.ADOQuery1.locate("FundBillNo", number));
            d.Bt_okClick();
        });
        for (int i = 0; i < boxes; ++i) script.answer(QMessageBox::Ok);
        main.Item(QString::fromLatin1(item))->trigger();
        return find<T>();
    }
};

} // namespace

TEST_F(AdvanceSettlementTest, AnAdvanceIsDistributedOverTheOpenBillsAndNoMoneyMoves)
{
    const QString no = advance(FundKind::Receipt(), 300);
    ASSERT_EQ(no, "SK24031500001");
    // A fully allocated receipt is not offered.
    test::SaveFund(db(), FundKind::Receipt(), QString(), test::FundHeaderFor(FundKind::Receipt(), 0.5),
                   {AllocationRow{"XS24030100001", "2024-03-01", 100, 0, 0, 100, 0.5, 0}});
    // Taken after both receipts are saved, so what they booked themselves is in the snapshot and
    // only the window's work can show as a difference. The receipt of 0.5 leaves 100 - 0.5 = 99.5
    // open on the first bill.
    const auto before = test::SnapshotTables(db());

    QStringList listed;
    auto* w = open<money::TFrmFundGet1>("NFundGet1", no, &listed);
    ASSERT_TRUE(w);
    EXPECT_EQ(listed, QStringList{no});
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("预收款对单结算"));
    // State 2 is editing and 0 is browsing: while 2, the window can save but not add; after the
    // save below it is 0 and BtAdd is enabled again.
    EXPECT_EQ(w->State, 2);
    EXPECT_EQ(w->EditNo->text(), no);
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户甲"));
    EXPECT_EQ(w->EditPay->text(), "300");
    EXPECT_TRUE(w->EditPay->isReadOnly());
    EXPECT_FALSE(w->EditClient->isEnabled());
    EXPECT_FALSE(w->BtAdd->isEnabled());
    EXPECT_TRUE(w->BtSave->isEnabled());
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false when only a parent is not shown.
    for (QWidget* hidden : {(QWidget*)w->BtEdit, (QWidget*)w->BtDelete, (QWidget*)w->BtFind, (QWidget*)w->BtCopy})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(w->DateTime->date(), core::Session().BusinessDate);
    EXPECT_EQ(RowsText(w->GridRows()),
              (QStringList{"XS24030100001:99.5:0", "XS24030500001:150:0", "XS24031000001:200:0"}));

    // The 300 is spent down the list: 99.5 leaves 200.5, 150 leaves 50.5, and that goes on the
    // last bill, which keeps 149.5 open.
    w->BtPay->click();
    EXPECT_EQ(RowsText(w->GridRows()),
              (QStringList{"XS24030100001:99.5:99.5", "XS24030500001:150:150", "XS24031000001:200:50.5"}));
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_TRUE(w->BtAdd->isEnabled());
    EXPECT_EQ(one("select Isover from GoodsGet where FundBillNo = :n", {{":n", no}}).toInt(), 1);
    EXPECT_EQ(test::joined(db(), "select ThisPay from DetailGet where FundBillNo = :n order by Id", {{":n", no}}, "/", "/"),
              "99.5/150/50.5");
    // GoodsGet and DetailGet are not in the list because the save has to change them: Isover turns
    // 1, as 99.5 + 150 + 50.5 is the whole 300, and three lines are added. The three tables
    // compared must stay equal.
    const auto after = test::SnapshotTables(db());
    for (const char* table : {"FundGetPayDlt", "AccountSet", "GoodsOut"})
        EXPECT_EQ(before.value(table), after.value(table)) << table;
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo, Dates from GoodsGet where FundBillNo = :n", {{":n", no}}),
              QStringLiteral("300/现金/2024-03-15"));
    // The 300 and the 0.5 entered the account when the receipts were saved. Had the settlement
    // booked the money again, the balance would be 300 higher.
    EXPECT_EQ(test::Balance(db(), "现金"), 1300.5);

    // Settled in full, it is no longer offered; a cancelled finder leaves the window browsing.
    listed.clear();
    // BtAdd opens the finder again, so its handler has to be queued before the click.
    script.dialog<money::TFrmFindFundBill>([&](money::TFrmFindFundBill& d) {
        listed << QString::number(d.ADOQuery1.rowCount());
        d.BtCancelClick();
    });
    w->BtAdd->click();
    EXPECT_EQ(listed, QStringList{"0"});
    EXPECT_EQ(w->State, 0);
}

// Covers an advance settled in two sittings with another receipt in between. The danger is
// counting the advance's own stored lines twice: once in a bill's reduced open amount and once
// more when the lines are saved again.
TEST_F(AdvanceSettlementTest, ABillTheAdvanceSettlesInPartIsListedOnceAndNeverSettledTwice)
{
    const FundKind& k = FundKind::Receipt();
    const QString no = advance(k, 300);
    QList<AllocationRow> first = AdvanceSettlement::Rows(db(), k, no, "C1");
    first[0].ThisPay = 100;
    first[1].ThisPay = 50;
    FundBillStore store(db(), k);
    // 100 + 50 is only half of the 300, so Isover stays 0 and the advance can be settled further.
    ASSERT_EQ(store.SaveAllocation(no, first), FundBillStore::Result::Done);
    EXPECT_EQ(one("select Isover from GoodsGet where FundBillNo = :n", {{":n", no}}).toInt(), 0);
    // Another receipt settles 30 on the bill of 150 meanwhile.
    QList<AllocationRow> other = money::OpenBillList::Load(db(), k, "C1");
    // The first bill is fully settled and gone from the open list, so index 0 is now the bill of
    // 150, with 100 open. The 30 paid below lowers that to 70.
    ASSERT_EQ(other[0].BillNo, "XS24030500001");
    other[0].ThisPay = 30;
    ASSERT_FALSE(test::SaveFund(db(), k, QString(), test::FundHeaderFor(k, 30), other).isEmpty());

    // Stored lines first, carrying what is open now plus what this advance settled there.
    QList<AllocationRow> rows = AdvanceSettlement::Rows(db(), k, no, "C1");
    // The second bill shows 70 still open plus the 50 this advance settled there, 120 in all. That
    // is the most this advance may put on it, since the other receipt holds the remaining 30 of
    // the 150.
    EXPECT_EQ(RowsText(rows), (QStringList{"XS24030100001:100:100", "XS24030500001:120:50", "XS24031000001:200:0"}));
    // The allocation starts over from the full 300 and does not add to the stored ThisPay: 100,
    // then 120, and the 80 left goes on the third bill.
    FundAllocation::AutoAllocate(rows, 300);
    EXPECT_EQ(RowsText(rows), (QStringList{"XS24030100001:100:100", "XS24030500001:120:120", "XS24031000001:200:80"}));
    ASSERT_EQ(store.SaveAllocation(no, rows), FundBillStore::Result::Done);
    EXPECT_EQ(one("select Isover from GoodsGet where FundBillNo = :n", {{":n", no}}).toInt(), 1);
    // No bill is settled beyond its amount; the bill of 200 keeps 120 open.
    EXPECT_EQ(RowsText(money::OpenBillList::Load(db(), k, "C1")), QStringList{"XS24031000001:120:0"});
    // Re-settling starts from the open bills as they would be without this advance's lines.
    EXPECT_EQ(RowsText(AdvanceSettlement::OpenRows(db(), k, no, "C1")),
              (QStringList{"XS24030100001:100:0", "XS24030500001:120:0", "XS24031000001:200:0"}));
    // Another client's lines of its opening row are not this client's.
    EXPECT_EQ(RowsText(AdvanceSettlement::OpenRows(db(), k, no, "C2")), QStringList{});
}

TEST_F(AdvanceSettlementTest, TheOpeningCreditIsOfferedHereButNotByTheReceipt)
{
    db().execute("update Client set FirstOwe = -40 where Id = 'C1'");
    const FundKind& k = FundKind::Receipt();
    EXPECT_EQ(money::OpenBillList::Load(db(), k, "C1").size(), 3);
    // With an empty bill number there are no stored lines to add back, so the rows are the open
    // bills alone. The credit comes first and keeps its negative sign.
    const QList<AllocationRow> rows = AdvanceSettlement::OpenRows(db(), k, QString(), "C1");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].BillNo, QStringLiteral("期初欠收"));
    EXPECT_EQ(rows[0].NotPay, -40);
}

TEST_F(AdvanceSettlementTest, AuditedReversedAndGoodsBillRowsAreRefusedAndNothingChanges)
{
    const FundKind& k = FundKind::Receipt();
    const QString no = advance(k, 300);
    QList<AllocationRow> rows = AdvanceSettlement::Rows(db(), k, no, "C1");
    // Only 100 of the 300 is settled, so the advance is not closed and the finder still lists it.
    // Settled in full, it could not be chosen, and the refusal after the finder would never be
    // reached.
    rows[0].ThisPay = 100;
    ASSERT_EQ(FundBillStore(db(), k).SaveAllocation(no, rows), FundBillStore::Result::Done);
    db().execute("update GoodsGet set Checkstr = '已审核' where FundBillNo = :n", {{":n", no}});
    const auto before = test::SnapshotTables(db());

    auto* w = open<money::TFrmFundGet1>("NFundGet1", no, nullptr, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(script.texts().last(), QStringLiteral("单据已经审核,不能修改!"));
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->GridRows().size(), 3);
    EXPECT_TRUE(w->BtAdd->isEnabled());
    // One answer for each refusal: the one given to open() was used up when the window opened, and
    // BtSelectBill brings up its own box.
    script.answer(QMessageBox::Ok);
    w->BtSelectBill->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(script.texts().last(), QStringLiteral("单据已经审核,不能修改!"));
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");

    // What the store refuses on its own, whatever window asks.
    db().execute("insert into GoodsGet (FundBillNo, Dates, Client, PaySum, PayType, IsRed) values "
                 "('SK24031400001', '2024-03-14', 'C1', 50, null, 1), "
                 "('SK24031400002', '2024-03-14', 'C1', 50, '应收款', 0)");
    db().execute("insert into GoodsPay (FundBillNo, Dates, Supplier, PaySum, IsRed) values "
                 "('FK24031400001', '2024-03-14', 'S1', 50, 1)");
    // The refusal for a reversed bill is worded differently for receipts and payments, so each
    // case carries its own text.
    const struct {
        const FundKind* kind;
        const char* number;
        const char* text;
    } cases[] = {
        {&FundKind::Receipt(), "SK24031400001", "此单是红冲单,不能操作!"},
        {&FundKind::Receipt(), "SK24031400002", "此单是直接销售收款,不能修改!"},
        {&FundKind::Payment(), "FK24031400001", "此单是红冲单,不能修改!"},
    };
    for (const auto& c : cases) {
        // Clearing first makes texts() hold this case's box alone, so the comparison below also
        // proves that exactly one was shown.
        script.clear();
        script.answer(QMessageBox::Ok);
        const auto was = test::SnapshotTables(db());
        // The row list is empty, so the refusal can only come from the stored bill itself and not
        // from a faulty allocation.
        EXPECT_EQ(FundBillStore(db(), *c.kind).SaveAllocation(c.number, {}), FundBillStore::Result::Refused)
            << c.number;
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.text)}) << c.number;
        EXPECT_EQ(test::SnapshotDifference(was, test::SnapshotTables(db())), "") << c.number;
    }
}

TEST_F(AdvanceSettlementTest, AnOrdersPrepaymentIsSettledOverThePurchaseBillsAndReSettledFromScratch)
{
    db().execute("insert into GoodsPay (FundBillNo, Dates, Supplier, PaySum, AccountNo, PayType, Isover) values "
                 "('FK24031000001', '2024-03-10', 'S1', 150, '现金', '预付款', 0)");
    db().execute("insert into GoodsInOrder (BillNo, Dates, Supplier, PaySum, AccountNo, FundBillNo) values "
                 "('JD24031000001', '2024-03-10', 'S1', 150, '现金', 'FK24031000001')");
    auto* w = open<money::TFrmFundPay1>("NFundPay1", "FK24031000001");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("预付款对单结算"));
    EXPECT_EQ(w->State, 2);
    EXPECT_FALSE(w->EditPay->isEnabled());
    EXPECT_EQ(RowsText(w->GridRows()), (QStringList{"JH24030200001:100:0", "JH24030600001:100:0"}));
    w->BtPay->click();
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    // 150 covers the first bill's 100 and half of the second. These queries have no where clause,
    // so they rely on this payment being the only one in GoodsPay and DetailPay.
    EXPECT_EQ(test::joined(db(), "select BillNo, ThisPay from DetailPay order by Id", {}, ":", "/"),
              "JH24030200001:100/JH24030600001:50");
    EXPECT_EQ(test::joined(db(), "select Isover, PayType, PaySum from GoodsPay"),
              QStringLiteral("1/预付款/150"));

    // "重新对单结算": the bills as they would be open without this bill's lines.
    w->BtSelectBill->click();
    EXPECT_EQ(w->State, 2);
    EXPECT_EQ(RowsText(w->GridRows()), (QStringList{"JH24030200001:100:0", "JH24030600001:100:0"}));
    // Only the second bill gets an amount. The first keeps ThisPay 0 and must leave no line
    // behind, and 100 of 150 turns Isover back to 0.
    ASSERT_TRUE(w->AdoqTempDlt.locate("BillNo", "JH24030600001"));
    w->AdoqTempDlt.edit();
    w->AdoqTempDlt.fieldByName("ThisPay").setAsFloat(100);
    w->AdoqTempDlt.post();
    w->BtSave->click();
    EXPECT_EQ(test::joined(db(), "select BillNo, ThisPay from DetailPay order by Id", {}, ":", "/"), "JH24030600001:100");
    EXPECT_EQ(one("select Isover from GoodsPay").toInt(), 0);

    // "查看单据" asks the browse right of the purchase bill.
    ASSERT_TRUE(w->AdoqTempDlt.locate("BillNo", "JH24030600001"));
    // The right is changed while the window stays open: the first click must meet one box, and the
    // second, after the right is restored, must open the bill. The check therefore has to follow
    // the table at each click.
    db().execute("update UserModule set RBrow = 'ㄨ' where ModuleId = 'FrmBillIn'");
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtLook->click();
    EXPECT_EQ(script.texts().size(), 1);
    db().execute("update UserModule set RBrow = '√' where ModuleId = 'FrmBillIn'");
    w->BtLook->click();
    bills::TFrmBillIn* bill = find<bills::TFrmBillIn>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), "JH24030600001");
}

TEST_F(AdvanceSettlementTest, ChoosingNeedsTheEditRightOfTheReceiptWindow)
{
    advance(FundKind::Receipt(), 300);
    db().execute("update UserModule set REdit = 'ㄨ' where ModuleId = 'FrmFundGet'");
    script.answer(QMessageBox::Ok);
    // No finder is scripted here: the single box is the refusal, and the window still opens,
    // browsing and without rows.
    main.Item("NFundGet1")->trigger();
    EXPECT_EQ(script.texts().size(), 1);
    auto* w = find<money::TFrmFundGet1>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 0);
    EXPECT_TRUE(w->GridRows().isEmpty());
}

TEST_F(AdvanceSettlementTest, AFailureAtAnyStepOfTheSaveLeavesNoTrace)
{
    for (const FundKind* kind : {&FundKind::Receipt(), &FundKind::Payment()}) {
        const QString partner = kind->MoneyIn ? "C1" : "S1";
        const QString no = advance(*kind, 150);
        QList<AllocationRow> rows = AdvanceSettlement::Rows(db(), *kind, no, partner);
        FundAllocation::AutoAllocate(rows, 150);
        ASSERT_EQ(FundBillStore(db(), *kind).SaveAllocation(no, rows), FundBillStore::Result::Done);
        // Settled again from scratch: the stored lines replaced.
        QList<AllocationRow> again = AdvanceSettlement::OpenRows(db(), *kind, no, partner);
        // The other rows come from OpenRows with ThisPay 0, so the new settlement is this one line
        // of 20, against stored lines of 100 and 50. A save that failed halfway would show in
        // either set.
        again.last().ThisPay = 20;
        test::ExpectEveryFailureLeavesNoTrace(
            db(), kind->MasterTable.toUtf8().constData(),
            [&] { return FundBillStore(db(), *kind).SaveAllocation(no, again) == FundBillStore::Result::Done; },
            "存盘失败！", 3);
        // A lone "20" means that the old lines were replaced and not added to, and that the last
        // run of the save went through.
        EXPECT_EQ(test::joined(db(), QStringLiteral("select ThisPay from %1 order by Id").arg(kind->DetailTable), {}, "/", ","),
                  "20");
    }
}

TEST_F(AdvanceSettlementTest, AnAdvanceSettledThroughItsWindowAndThenDeletedLeavesEveryTableAsItWas)
{
    const struct {
        const FundKind* kind;
        const char* item;
    } cases[] = {{&FundKind::Receipt(), "NFundGet1"}, {&FundKind::Payment(), "NFundPay1"}};
    for (const auto& c : cases) {
        // Taken before the advance exists, so the deletion must undo both the settlement and the
        // saving of the advance, money included.
        const auto before = test::SnapshotTables(db());
        const QString no = advance(*c.kind, 120);
        // The common type lets one loop serve both the receipt and the payment window.
        auto* w = open<money::TMDIAdvanceFund>(c.item, no);
        ASSERT_TRUE(w) << c.item;
        w->BtPay->click();
        w->BtSave->click();
        EXPECT_EQ(w->State, 0) << c.item;
        EXPECT_EQ(one(QStringLiteral("select sum(ThisPay) from %1 where FundBillNo = :n").arg(c.kind->DetailTable),
                      {{":n", no}})
                      .toDouble(),
                  120)
            << c.item;
        // The deletion goes through the store because these windows hide their delete button.
        EXPECT_EQ(FundBillStore(db(), *c.kind).Delete(no), FundBillStore::Result::Done) << c.item;
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << c.item;
        w->SetState(0);
        // The parent is closed so that the next round, which looks for the same common type, finds
        // the payment window and not this one.
        w->parentWidget()->close();
    }
}
