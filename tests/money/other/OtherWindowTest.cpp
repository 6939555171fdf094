// The item-line money bills and the bank bill as the clerk uses them: opened from the main menu,
// lines entered in the grid, saved, edited, found, paged, deleted (also when the delete fails),
// opened read-only as the browsers and the journal open them, the bank window's refusals, and
// every table as it was once a bill of each kind is saved, edited and deleted.

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "library/grids/DBGridEh.h"
#include "money/MoneyMenu.h"
#include "money/basedata/uFindOtherType.h"
#include "money/other/uFindOtherBill.h"
#include "money/other/uOtherAddzj.h"
#include "money/other/uOtherBank.h"
#include "money/other/uOtherDecys.h"
#include "money/other/uOtherFare.h"
#include "money/other/uOtherInCome.h"
#include "money/other/uOtheraddys.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DateEdit.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/FundWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QCheckBox>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using money::TFrmBaseOther;
using money::TFrmOtherBank;

namespace {

// Drives the money windows through their menu items, buttons, grid and finders, then checks both
// the screen and the database. Each test opens a window from the main menu, types a bill and
// clicks; the shared dialog script answers the modal boxes and records their texts, so answers are
// queued before the click that needs them. Account balances and FundGetPayDlt rows show what a
// save posted and what an edit or delete took back. The State numbers differ by window: an
// item-line bill is browsed in 0 and edited in 2, while the bank window browses in 2; both enter a
// new bill in 1.
class OtherWindowTest : public test::FundWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts below use its database. A and B both
        // start at 1000, the base for the balances expected of them.
        test::FundWindowFixture::SetUp();
        db().execute("insert into AccountSet (Id, BalanceSum) values ('A', 1000), ('B', 1000)");
        db().execute("insert into Client (Id, Name, IsClient) values ('K', '客户K', 1)");
    }
    void TearDown() override
    {
        // A bank window left with a half-typed transfer would ask about unsaved data when closed.
        // State 2 is its browse state, which closes without a question, so this must run before
        // the base class closes things down.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmOtherBank*>(sub->widget())) w->State = 2;
        test::FundWindowFixture::TearDown();
    }
    // Types a line into the grid's current row the way the cells take it, then Enter on the
    // last column.
    void typeLine(TFrmBaseOther* w, const QString& item, double sum)
    {
        // An empty grid has no row to edit, so the first line is appended. Later calls write into
        // the empty row that the previous call's Enter began, which is why calls can simply follow
        // one another.
        if (w->ADOqBillDlt.isEmpty()) w->ADOqBillDlt.append();
        if (!w->ADOqBillDlt.isEditing()) w->ADOqBillDlt.edit();
        w->ADOqBillDlt.fieldByName("FareId").setAsString(item);
        w->ADOqBillDlt.fieldByName("ItemSum").setAsFloat(sum);
        // Enter starts a new line only from the last column, so the selection moves there before
        // the key handler is called.
        w->DBGrid1->SetSelectedIndex(w->DBGrid1->Columns()->Count() - 1);
        int key = Qt::Key_Return;
        w->DBGrid1->OnKeyDown(w->DBGrid1, key, Qt::NoModifier);
    }
    // The item's window, which is not among `seen` yet (each opens once), added to `seen`.
    TFrmBaseOther* openAnother(const char* item, QSet<TFrmBaseOther*>& seen)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        TFrmBaseOther* w = nullptr;
        // Windows opened earlier stay in the MDI area, so the new one is told apart by not being
        // in the set. If the item opened nothing the result is null, which callers assert against.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* o = dynamic_cast<TFrmBaseOther*>(sub->widget()); o && !seen.contains(o)) w = o;
        seen.insert(w);
        return w;
    }
    double balance(const char* account)
    {
        return db().scalar("select BalanceSum from AccountSet where Id = :a", {{":a", QString::fromUtf8(account)}}).toDouble();
    }
};

} // namespace

// Follows one expense bill through its life. The account is charged on save, recharged on edit and
// restored on delete, and the bill keeps its number until it is gone.
TEST_F(OtherWindowTest, TheMenuOpensANewExpenseBillWhoseLinesAreSavedPostedEditedAndDeleted)
{
    auto* w = window<money::TFrmOtherFare>("NFundFare");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    EXPECT_EQ(w->DateTime->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("费用单"));
    EXPECT_TRUE(w->Chknotpay->isChecked());
    EXPECT_EQ(w->Chknotpay->text(), QStringLiteral("进入往来帐应收款"));

    w->EditClient->SetCodeAndName("K", QStringLiteral("客户K"));
    w->EditAccount->setText("A");
    typeLine(w, QStringLiteral("办公费"), 100);
    EXPECT_EQ(w->ADOqBillDlt.rowCount(), 2) << "Enter on the last column of a line with an item appends a line";
    typeLine(w, QStringLiteral("差旅费"), 50);
    EXPECT_EQ(w->Edit2->text(), "150");
    // Leaving the grid drops the empty line the last Enter began.
    w->DBGrid1->OnExit(w->DBGrid1);
    EXPECT_EQ(w->ADOqBillDlt.rowCount(), 2);

    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    // The number is the prefix FY, the date as 240315 and a five-digit serial starting at 00001.
    EXPECT_EQ(no, "FY24031500001");
    EXPECT_EQ(one("select FareSum from GoodsFare").toDouble(), 150);
    // An expense is taken from the account: 1000 - (100 + 50) = 850. FundGetPayDlt gets one row
    // per bill line, each carrying the client.
    EXPECT_EQ(balance("A"), 850);
    EXPECT_EQ(test::joined(db(), "select PaySum, Client from FundGetPayDlt order by Id", {}, ":", ","), "100:K,50:K");
    EXPECT_TRUE(w->BtPrint->isEnabled());
    EXPECT_TRUE(w->BtEdit->isEnabled());
    EXPECT_FALSE(w->Panel1->isEnabled());

    // Edited to one line of 120 from B.
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->SetLines({{QStringLiteral("房租"), QString(), 120}});
    w->EditAccount->setText("B");
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    // The edit first undoes the old posting, so A is back at 1000, then charges the new one, 1000
    // - 120 = 880 on B. The two old ledger rows give way to one.
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_EQ(balance("B"), 880);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt").toInt(), 1);

    // A delete that fails says so and keeps the bill shown.
    ExpectFailedDelete(w);
    EXPECT_EQ(w->EditNo->text(), no);
    EXPECT_EQ(balance("B"), 880);

    // Clearing drops the texts and answers of the failed delete, so the OK queued next goes to the
    // confirmation of this one.
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // After a delete the window shows no bill at all: the number is empty, not 新单, which marks a
    // new entry.
    EXPECT_EQ(w->EditNo->text(), "");
    EXPECT_EQ(balance("B"), 1000);
    EXPECT_EQ(one("select count(*) from GoodsFare").toInt(), 0);
}

// Add over a pending bill saves it first, and goes on to a new one only if that save succeeds.
// Otherwise a refused save would cost the clerk the typed lines.
TEST_F(OtherWindowTest, AddOverABillWhoseSaveIsRefusedKeepsTheEntry)
{
    auto* w = window<money::TFrmOtherInCome>("NFundOtherIn");
    typeLine(w, QStringLiteral("利息"), 80);
    // This date lies before the books were opened, so the save inside Add is refused with a single
    // message.
    w->DateTime->setDate(QDate(2023, 12, 1));
    script.answer(QMessageBox::Ok);
    w->BtAdd->click();
    EXPECT_EQ(script.texts(), QStringList{"录单日期小于建帐日期,请重新输入!"});
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->Lines().size(), 1);
    // Dated right, "新增(&A)" saves it first and starts the next bill.
    w->DateTime->setDate(QDate(2024, 3, 15));
    w->EditAccount->setText("A");
    w->BtAdd->click();
    // Income is added to the account: 1000 + 80 = 1080. The window is then back in state 1 with no
    // lines, ready for the next bill.
    EXPECT_EQ(balance("A"), 1080);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    EXPECT_TRUE(w->Lines().isEmpty());
}

TEST_F(OtherWindowTest, EditingAReversedBillIsRefusedBeforeAnythingChanges)
{
    auto* w = window<money::TFrmOtherFare>("NFundFare");
    typeLine(w, "x", 10);
    w->BtSave->click();
    // The flag is set directly in the table while the bill is open in the window, and both edit
    // and delete must still notice it.
    db().execute("update GoodsFare set isRed = 1");
    ExpectEditAndDeleteRefused(w, "此单是红冲单,不能修改!", "此单是红冲单,不能删除!");
    EXPECT_EQ(one("select count(*) from GoodsFare").toInt(), 1);
}

TEST_F(OtherWindowTest, EachAdjustmentWindowListsFindsAndPagesOnlyItsOwnPrefix)
{
    // The adjustment kinds share the table GoodstzAcct and differ by number prefix. The GC bill is
    // dated between the two GA bills, so a list or a page step that ignored the prefix would run
    // into it.
    db().execute("insert into GoodstzAcct (FundBillNo, Dates, tztype, FareSum, Client) values "
                 "('GA24030100001', '2024-03-01', '应收款增加', 10, 'K'), "
                 "('GC24030200001', '2024-03-02', '应收款减少', 20, 'K'), "
                 "('GA24030300001', '2024-03-03', '应收款增加', 30, 'K')");
    auto* w = window<money::TFrmOtheraddys>("NFundyszj");
    EXPECT_EQ(w->AdoqBillMast.rowCount(), 2);
    w->BtCloseClick();
    // Paging starts at the newest bill, 3 March, and the next step goes straight to 1 March. There
    // the button goes dark because no older GA bill exists.
    w->BtPrior->click();
    EXPECT_EQ(w->EditNo->text(), "GA24030300001");
    w->BtPrior->click();
    EXPECT_EQ(w->EditNo->text(), "GA24030100001");
    EXPECT_FALSE(w->BtPrior->isEnabled());
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户K"));

    // The handler is registered before the click because the finder is modal: the click does not
    // return until the dialog has been dealt with.
    script.dialog<money::TFrmFindOtherBill>([](money::TFrmFindOtherBill& f) {
        EXPECT_EQ(f.BillPrefix, "GA");
        EXPECT_EQ(f.ADOQuery1.rowCount(), 2);
        // The finder lists the newest bill first, so its last row is the one of 1 March.
        f.ADOQuery1.last();
        f.Bt_ok->click();
    });
    w->BtFind->click();
    EXPECT_EQ(w->EditNo->text(), "GA24030100001");

    // A typed counterpart is needed; the new bill takes the window's prefix.
    w->BtAdd->click();
    typeLine(w, QStringLiteral("利息"), 5);
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    // The script also recorded the finder opened earlier, so only the last text is compared.
    EXPECT_EQ(script.texts().last(), QStringLiteral("请先选择客户,否则不能保存!"));
    w->EditClient->SetCodeAndName("K", QStringLiteral("客户K"));
    w->BtSave->click();
    // The serial counts within a day: the GA bills of 1 and 3 March do not push this one past
    // 00001.
    EXPECT_EQ(w->EditNo->text(), "GA24031500001");
}

TEST_F(OtherWindowTest, AFundsAdjustmentNeedsItsHeaderTotalToMatchItsLines)
{
    auto* w = window<money::TFrmOtherAddzj>("NFundzjzj");
    // isVisibleTo asks whether the field would show if the window did, so the check does not
    // depend on the window being on screen. A funds adjustment has no counterpart, so the field is
    // hidden.
    EXPECT_FALSE(w->EditClient->isVisibleTo(w));
    typeLine(w, QStringLiteral("投资"), 450);
    w->EditAccount->setText("A");
    // Two answers are queued for two refusals: the first save has no header total, the second has
    // 500 against lines of 450. Neither may post, so the final balance is 1000 + 450 = 1450.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    w->BtSave->click();
    w->EditFareSum->setText("500");
    w->BtSave->click();
    EXPECT_EQ(script.texts(), (QStringList{"请输入收入总额,否则不能保存!", "总金额和明细累计金额不等!"}));
    w->EditFareSum->setText("450");
    w->BtSave->click();
    EXPECT_EQ(w->EditNo->text(), "JA24031500001");
    EXPECT_EQ(balance("A"), 1450);
}

TEST_F(OtherWindowTest, AStoredBillOpensReadOnlyTheWayTheBrowsersOpenIt)
{
    auto* w = window<money::TFrmOtherDecys>("NFundysjs");
    w->EditClient->SetCodeAndName("K", QStringLiteral("客户K"));
    typeLine(w, QStringLiteral("折让"), 40);
    w->BtSave->click();
    const QString no = w->EditNo->text();
    ASSERT_EQ(no, "GC24031500001");
    // Moving on to a new bill clears the saved one from the screen, so what ShowReadOnly shows
    // next must have been loaded again by its number.
    w->BtAdd->click();
    w->ShowReadOnly(no);
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), no);
    EXPECT_EQ(w->Lines().size(), 1);
    EXPECT_EQ(w->Edit2->text(), "40");
    // Opened this way, the bill can be printed but not changed, and the buttons that would leave
    // the view for another entry are off as well.
    for (QWidget* b : std::initializer_list<QWidget*>{w->BtAdd, w->BtEdit, w->BtDelete, w->BtClose})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->BtPrint->isEnabled());
    EXPECT_FALSE(w->ADOqPrint.sql().isEmpty());
}

// Walks the bank window through a transfer, a refused print, a refused Add, the read-only opening
// and two deletes. The steps build on one another: the bill stored first is the one reopened and
// finally deleted.
TEST_F(OtherWindowTest, TheBankWindowMovesMoneyBetweenAccountsAndRefusesWhatItMust)
{
    auto* w = window<TFrmOtherBank>("NFundBank");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    w->EditSum->setText("500");
    w->EditAccount1->setText(QStringLiteral("现金"));
    w->EditAccount2->setText(QStringLiteral("银行"));
    w->EditRemarks->setText(QStringLiteral("存现"));
    w->BtSave->click();
    // In this window state 2 means a stored bill is being browsed, unlike the item-line windows,
    // where it means editing.
    EXPECT_EQ(w->State, 2);
    const QString no = w->EditNo->text();
    EXPECT_EQ(no, "YH24031500001");
    // Money goes from the first account to the second: 现金 falls from 1000 to 500 and 银行 rises from
    // 500 to 1000.
    EXPECT_EQ(balance("现金"), 500);
    EXPECT_EQ(balance("银行"), 1000);
    EXPECT_FALSE(w->Panel2->isEnabled());

    // Printing needs the print right.
    db().execute("update UserModule set RPrint = 'ㄨ' where ModuleId = 'FrmOtherBank'");
    script.answer(QMessageBox::Ok);
    w->BtPrint->click();
    EXPECT_EQ(script.texts().size(), 1);
    db().execute("update UserModule set RPrint = '√' where ModuleId = 'FrmOtherBank'");

    // "新增(&A)" over a pending bill dated outside the month keeps what was typed.
    w->BtAdd->click();
    w->EditSum->setText("70");
    w->EditAccount1->setText(QStringLiteral("银行"));
    w->EditAccount2->setText("A");
    // The working date is 15 March, so 28 February falls in another month. Add tries to save the
    // pending transfer first, and that save is refused.
    w->DateTime->setDate(QDate(2024, 2, 28));
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtAdd->click();
    EXPECT_EQ(script.texts(), QStringList{"超出业务日期范围,不能保存!"});
    EXPECT_EQ(w->EditSum->text(), "70");
    EXPECT_EQ(w->EditAccount2->text(), "A");
    EXPECT_EQ(w->State, 1);

    // The journal's read-only opening leaves the transfer being typed only when the user agrees,
    // and fills the named controls.
    script.clear();
    script.answer(QMessageBox::Yes);
    // The result tells the caller whether the bill was opened; it is true here because the user
    // agreed to drop the typed 70.
    EXPECT_TRUE(w->ShowReadOnly(no));
    EXPECT_EQ(script.texts(), QStringList{"数据未存盘，是否继续？"});
    EXPECT_EQ(w->EditNo->text(), no);
    EXPECT_EQ(w->EditSum->text(), "500");
    EXPECT_EQ(w->EditAccount1->text(), QStringLiteral("现金"));
    EXPECT_EQ(w->EditRemarks->text(), QStringLiteral("存现"));
    for (QWidget* b : std::initializer_list<QWidget*>{w->BtAdd, w->BtDelete, w->BtSave}) EXPECT_FALSE(b->isEnabled());

    // An audited bill is not deleted; any other gives both balances back.
    db().execute("update GoodsBank set Checkstr = '已审核'");
    script.clear();
    // The confirmation comes before the audit check, so a refused delete shows two boxes and needs
    // two answers.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    // The handler is called directly because the read-only opening disabled the button, and
    // click() does nothing on a disabled Qt button.
    w->BtDeleteClick();
    EXPECT_EQ(script.texts(), (QStringList{"是否确定删除此单据？", "单据已经审核,不能删除!"}));
    db().execute("update GoodsBank set Checkstr = null");
    script.answer(QMessageBox::Ok);
    w->BtDeleteClick();
    EXPECT_EQ(balance("现金"), 1000);
    EXPECT_EQ(balance("银行"), 500);
    EXPECT_EQ(one("select count(*) from FundGetPayDlt").toInt(), 0);
    EXPECT_EQ(w->EditNo->text(), "");
}

// Opens each item-line kind on a bill that was put straight into its tables, so reading is tested
// apart from saving.
TEST_F(OtherWindowTest, EveryItemLineWindowOpensAStoredBillReadOnly)
{
    const struct {
        const char* item;
        const char* number;
    } cases[] = {{"NFundFare", "FY24030100001"},  {"NFundOtherIn", "QS24030100001"}, {"NFundOtherOut", "QZ24030100001"},
                 {"NFundyszj", "GA24030100001"},  {"NFundysjs", "GC24030100001"},    {"NFundyfzj", "PA24030100001"},
                 {"NFundyfjs", "PC24030100001"},  {"NFundzjzj", "JA24030100001"},    {"NFundzjjs", "JC24030100001"}};
    // All nine windows stay open during the loop, so those already used must be remembered to find
    // the new one.
    QSet<TFrmBaseOther*> seen;
    for (const auto& c : cases) {
        TFrmBaseOther* w = openAnother(c.item, seen);
        ASSERT_TRUE(w) << c.item;
        // The rows are inserted after the window opens because the table names are taken from it.
        db().execute(QStringLiteral("insert into %1 (FundBillNo, Dates, FareSum, Clerk, Operator) values "
                                    "(:n, '2024-03-01', 25, 'Y1', '张三')")
                         .arg(w->MasterTable),
                     {{":n", QString::fromLatin1(c.number)}});
        db().execute(QStringLiteral("insert into %1 (FundBillNo, FareId, ItemSum) values (:n, 'x', 25)").arg(w->DetailTable),
                     {{":n", QString::fromLatin1(c.number)}});
        w->ShowReadOnly(c.number);
        EXPECT_EQ(w->State, 0) << c.item;
        EXPECT_EQ(w->EditNo->text(), c.number) << c.item;
        // The clerk is stored as the code Y1 and shown by name, while the operator is stored and
        // shown as a name.
        EXPECT_EQ(w->EditClerk->text(), QStringLiteral("王五")) << c.item;
        EXPECT_EQ(w->LbOpr->text(), QStringLiteral("制单人:张三")) << c.item;
        EXPECT_EQ(w->Edit2->text(), "25") << c.item;
        for (QWidget* b : std::initializer_list<QWidget*>{w->BtAdd, w->BtEdit, w->BtDelete, w->BtClose})
            EXPECT_FALSE(b->isEnabled()) << c.item;
        EXPECT_TRUE(w->BtPrint->isEnabled()) << c.item;
    }
}

TEST_F(OtherWindowTest, TheFinderHandsBackTheRangeOfItsLastSearch)
{
    db().execute("insert into GoodsFare (FundBillNo, Dates, FareSum, OriginalNo) values "
                 "('FY24030100001', '2024-03-01', 10, 'V-1'), ('FY24030200001', '2024-03-02', 20, 'V-2'), "
                 "('FY24031000001', '2024-03-10', 30, 'V-3')");
    auto* w = window<money::TFrmOtherFare>("NFundFare");
    script.dialog<money::TFrmFindOtherBill>([](money::TFrmFindOtherBill& f) {
        // The finder starts with the range from the first of the month to the working date, which
        // covers all three bills.
        EXPECT_EQ(f.Date1->date(), QDate(2024, 3, 1));
        EXPECT_EQ(f.Date2->date(), QDate(2024, 3, 15));
        EXPECT_EQ(f.ADOQuery1.rowCount(), 3);
        // The number field also matches OriginalNo: V-2 is the paper number of one bill, not its
        // FundBillNo.
        f.ed_billno->setText("V-2");
        f.bt_find->click();
        EXPECT_EQ(f.ADOQuery1.rowCount(), 1);
        f.ed_billno->clear();
        f.Date2->setDate(QDate(2024, 3, 2));
        f.bt_find->click();
        EXPECT_EQ(f.ADOQuery1.rowCount(), 2);
        // The window must take over the range last searched, up to 2 March, and so list two bills.
        // Had it read the date field on closing, the bill of 10 March would make three.
        f.Date2->setDate(QDate(2024, 3, 31)); // changed without searching again
        f.Bt_ok->click();
    });
    w->BtFind->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), "FY24030200001");
    EXPECT_EQ(w->AdoqBillMast.rowCount(), 2);
    // The total shown is summed from the lines. This bill has a header sum of 20 but no lines, so
    // it shows 0.
    EXPECT_EQ(w->Edit2->text(), "0");
}

TEST_F(OtherWindowTest, TheItemCellOffersTheTypesOfTheBillsDirection)
{
    // One type of each direction is stored, so a finder without the filter would offer both.
    db().execute("insert into OtherType (Id, Type) values ('罚款', '支出'), ('利息', '收入')");
    auto* w = window<money::TFrmOtherInCome>("NFundOtherIn");
    w->ADOqBillDlt.append();
    // The item is the first column of the grid, and a double click opens the type finder for the
    // selected cell.
    w->DBGrid1->SetSelectedIndex(0);
    script.dialog<money::TFrmFindOtherType>([](money::TFrmFindOtherType& d) {
        EXPECT_EQ(d.TypeFilter, QStringLiteral("收入"));
        d.BtConfirmClick();
    });
    w->DBGrid1DblClick();
    EXPECT_EQ(w->ADOqBillDlt.fieldByName("FareId").asString(), QStringLiteral("利息"));
}

// Takes each kind through save, edit and delete and compares complete table snapshots, which also
// catches leftovers in tables no single check names.
TEST_F(OtherWindowTest, EveryKindSavedEditedAndDeletedThroughItsButtonsLeavesEveryTableAsItWas)
{
    const struct {
        const char* item;
    } cases[] = {{"NFundFare"}, {"NFundOtherIn"}, {"NFundOtherOut"}, {"NFundyszj"}, {"NFundysjs"},
                 {"NFundyfzj"}, {"NFundyfjs"},    {"NFundzjzj"},     {"NFundzjjs"}};
    QSet<TFrmBaseOther*> seen;
    for (const auto& c : cases) {
        // The snapshot is taken anew for each kind, before its window opens, so a leftover is
        // reported against the kind that caused it.
        const auto before = test::SnapshotTables(db());
        TFrmBaseOther* w = openAnother(c.item, seen);
        ASSERT_TRUE(w) << c.item;
        // Funds adjustments have no client but need a header total equal to their lines: 150 at
        // first, and 120 after the edit. The other kinds are given a client.
        const bool funds = w->Kind.Kind == money::OtherBillKind::Shape::Funds;
        if (!funds) w->EditClient->SetCodeAndName("K", QStringLiteral("客户K"));
        w->EditAccount->setText("A");
        typeLine(w, QStringLiteral("办公费"), 100);
        typeLine(w, QStringLiteral("差旅费"), 50);
        w->DBGrid1->OnExit(w->DBGrid1);
        if (funds) w->EditFareSum->setText("150");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << c.item;
        const QString no = w->EditNo->text();
        EXPECT_TRUE(no.startsWith(w->Kind.Prefix)) << c.item;

        // Edited to one line of 120 from another account.
        w->BtEdit->click();
        ASSERT_EQ(w->State, 2) << c.item;
        w->SetLines({{QStringLiteral("房租"), QStringLiteral("三月"), 120}});
        w->EditAccount->setText("B");
        if (funds) w->EditFareSum->setText("120");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << c.item;
        EXPECT_EQ(w->EditNo->text(), no) << c.item;
        // The first save wrote two ledger rows for its two lines; the edit must replace them, not
        // add a third.
        EXPECT_EQ(one("select count(*) from FundGetPayDlt where FundBillNo = :n", {{":n", no}}).toInt(), 1) << c.item;

        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(w->EditNo->text(), "") << c.item;
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << c.item;
    }
}

TEST_F(OtherWindowTest, ABankBillSavedAndDeletedThroughItsButtonsLeavesEveryTableAsItWas)
{
    // Taken before the window opens, so the comparison at the end covers opening, saving and
    // deleting together.
    const auto before = test::SnapshotTables(db());
    auto* w = window<TFrmOtherBank>("NFundBank");
    ASSERT_TRUE(w);
    w->EditSum->setText("250");
    w->EditAccount1->setText("A");
    w->EditAccount2->setText("B");
    w->BtSave->click();
    ASSERT_EQ(w->EditNo->text(), "YH24031500001");
    EXPECT_EQ(balance("A"), 750);
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(w->EditNo->text(), "");
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(OtherWindowTest, ABankBillFoundThroughItsFinderIsBrowsedAndASaveStoresNothingAgain)
{
    auto* w = window<TFrmOtherBank>("NFundBank");
    ASSERT_TRUE(w);
    w->EditSum->setText("250");
    w->EditAccount1->setText("A");
    w->EditAccount2->setText("B");
    w->EditRemarks->setText(QStringLiteral("转存"));
    w->BtSave->click();
    const QString no = w->EditNo->text();
    ASSERT_EQ(no, "YH24031500001");

    // Saved leaves the stored bill on screen; Typing starts a new transfer of 70 from B to A and
    // leaves it unsaved.
    enum class Screen { Saved, Typing };
    const struct {
        const char* name;
        Screen screen;
        bool choose;               // a bill is chosen in the finder, else it is cancelled
        QMessageBox::StandardButton leave; // the answer to the unsaved question, if it comes
        bool found;                // the found bill is shown in browse state
    } cases[] = {
        {"after a save", Screen::Saved, true, QMessageBox::NoButton, true},
        {"over a transfer being typed, leaving it", Screen::Typing, true, QMessageBox::Yes, true},
        {"over a transfer being typed, keeping it", Screen::Typing, true, QMessageBox::No, false},
        {"cancelled over a transfer being typed", Screen::Typing, false, QMessageBox::NoButton, false},
    };
    for (const auto& c : cases) {
        if (c.screen == Screen::Typing) {
            w->BtAdd->click();
            w->EditSum->setText("70");
            w->EditAccount1->setText("B");
            w->EditAccount2->setText("A");
        }
        // Taken after Add and the typing, so whatever Add itself stores is not mistaken for a
        // change made by the finder or by the second save.
        const auto before = test::SnapshotTables(db());
        script.clear();
        script.dialog<money::TFrmFindBankBill>([&](money::TFrmFindBankBill& f) {
            if (!c.choose) {
                f.bt_cancel->click();
                return;
            }
            ASSERT_TRUE(f.ADOQuery1.locate("FundBillNo", no)) << c.name;
            f.Bt_ok->click();
        });
        if (c.leave != QMessageBox::NoButton) script.answer(c.leave);
        w->BtFind->click();
        // The script records a dialog by its type name. The unsaved question must come after the
        // finder, and only once a bill is chosen; cancelling asks nothing.
        QStringList shown{"money::TFrmFindBankBill"};
        if (c.leave != QMessageBox::NoButton) shown << QStringLiteral("数据未存盘，是否继续？");
        EXPECT_EQ(script.texts(), shown) << c.name;

        if (c.found) {
            EXPECT_EQ(w->State, 2) << c.name;
            EXPECT_EQ(w->EditNo->text(), no) << c.name;
            EXPECT_EQ(w->CurBillNo, no) << c.name;
            EXPECT_EQ(w->EditSum->text(), "250") << c.name;
            EXPECT_EQ(w->EditAccount1->text(), "A") << c.name;
            EXPECT_EQ(w->EditRemarks->text(), QStringLiteral("转存")) << c.name;
            EXPECT_FALSE(w->Panel2->isEnabled()) << c.name;
            EXPECT_FALSE(w->BtSave->isEnabled()) << c.name;
            for (QWidget* b : std::initializer_list<QWidget*>{w->BtAdd, w->BtDelete, w->BtFind, w->BtPrint})
                EXPECT_TRUE(b->isEnabled()) << c.name;
            // Neither the button nor its shortcut stores the found transfer a second time.
            w->BtSave->click();
            // click() has no effect on the disabled button, so the handler is also called directly
            // to prove that it stores nothing in browse state. A second posting would show as A at
            // 500 instead of 750.
            w->BtSaveClick();
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << c.name;
            EXPECT_EQ(balance("A"), 750) << c.name;
            EXPECT_EQ(balance("B"), 1250) << c.name;
        } else {
            // What was typed stays, to be saved or dropped by the user.
            EXPECT_EQ(w->State, 1) << c.name;
            EXPECT_EQ(w->EditNo->text(), "新单") << c.name;
            EXPECT_EQ(w->EditSum->text(), "70") << c.name;
            EXPECT_EQ(w->EditAccount1->text(), "B") << c.name;
            EXPECT_TRUE(w->Panel2->isEnabled()) << c.name;
            EXPECT_TRUE(w->BtSave->isEnabled()) << c.name;
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << c.name;
        }
    }

    // A found bill closes without the unsaved question.
    w->BtAdd->click();
    script.clear();
    script.dialog<money::TFrmFindBankBill>([&](money::TFrmFindBankBill& f) {
        f.ADOQuery1.locate("FundBillNo", no);
        f.Bt_ok->click();
    });
    w->BtFind->click();
    // close() returns true only if the window accepted the close.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(script.texts(), QStringList{"money::TFrmFindBankBill"});
}

TEST_F(OtherWindowTest, ABankSaveOrAFoundBillsDeleteFailingThroughTheButtonsLeavesEveryTableAndTheScreen)
{
    auto* w = window<TFrmOtherBank>("NFundBank");
    ASSERT_TRUE(w);
    const auto typeTransfer = [w] {
        w->EditSum->setText("250");
        w->EditAccount1->setText("A");
        w->EditAccount2->setText("B");
    };
    // Typed once, outside the repeated action: later attempts must work with what a failed save
    // left on screen.
    typeTransfer();
    // A failed save keeps the transfer on screen, ready to be saved again.
    test::ExpectEveryFailureLeavesNoTrace(db(), "save", [&] {
        // The comma operator makes the click happen before State is read. State 2 means the bill
        // was stored, and the helper is told so through the return value.
        const bool done = (w->BtSave->click(), w->State == 2);
        if (!done) {
            EXPECT_EQ(w->EditNo->text(), "新单");
            EXPECT_EQ(w->EditSum->text(), "250");
            EXPECT_TRUE(w->BtSave->isEnabled());
        }
        return done;
    }, "存盘失败！", 5);
    const QString no = w->EditNo->text();
    // The failed attempts used up no number, so the save that succeeds still gets the day's first.
    // It also posts once: 1000 - 250 = 750.
    ASSERT_EQ(no, "YH24031500001");
    EXPECT_EQ(balance("A"), 750);

    // Going through a new entry and the finder makes the delete act on a found bill and not on the
    // one just saved.
    w->BtAdd->click();
    script.dialog<money::TFrmFindBankBill>([&](money::TFrmFindBankBill& f) {
        f.ADOQuery1.locate("FundBillNo", no);
        f.Bt_ok->click();
    });
    w->BtFind->click();
    ASSERT_EQ(w->EditNo->text(), no);
    // A failed delete keeps the found bill shown.
    test::ExpectEveryFailureLeavesNoTrace(db(), "delete", [&] {
        // Each attempt asks for confirmation again, so the answer is queued inside the action. An
        // emptied number field is the sign that the delete went through.
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        const bool done = w->EditNo->text().isEmpty();
        if (!done) EXPECT_EQ(w->EditNo->text(), no);
        return done;
    }, "删除出错！", 4);
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_EQ(one("select count(*) from GoodsBank").toInt(), 0);
}
