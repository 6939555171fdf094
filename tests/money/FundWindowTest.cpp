// The receipt and payment windows as the clerk uses them: opened from the main menu, the client
// chosen, "自动分配" and "重新对单结算", saved, paged, found, looked at, deleted, and opened
// read-only as the browsers open them.

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "library/grids/DBGridEh.h"
#include "money/MoneyMenu.h"
#include "money/uFindFundBill.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DateEdit.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "bills/purchase/uBillIn.h"
#include "tests/money/support/FundWindowFixture.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using money::TFrmFundGet;
using money::TFrmFundPay;

namespace {

// The tests type into the fields and click the buttons as a clerk would, then compare what the
// window shows with what the tables hold. Most bills go the same way: choose the partner, which
// fills the grid with open bills, enter the amount, allocate, choose the account and save.
class FundWindowTest : public test::FundWindowFixture {
protected:
    void chooseClient(money::TMDIBaseFund* w, const QString& code)
    {
        // Setting the text alone looks nothing up; EditClientEnter does that. It takes a code or a
        // name, leaves the name in the field and the code in Hint, and loads the open bills. The
        // payment window uses the same field for its supplier.
        w->EditClient->setText(code);
        w->EditClientEnter();
    }
    // Each row reads as bill number, open amount and amount paid now, such as
    // "XS24031000001:100:50".
    QStringList grid(money::TMDIBaseFund* w) { return RowsText(w->GridRows()); }
};

} // namespace

TEST_F(FundWindowTest, TheMenuOpensANewReceiptThatSettlesTheClientsOpenBillsOldestFirst)
{
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    ASSERT_TRUE(w);
    // State is 1 while a new bill is entered, 2 while a stored one is edited and 0 when a bill is
    // only shown. The number field holds "新单" until the save gives a real number.
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("收款单"));
    chooseClient(w, QStringLiteral("客户甲"));
    EXPECT_EQ(w->EditClient->Hint, "C1");
    EXPECT_EQ(grid(w), (QStringList{"XS24030100001:100:0", "XS24030500001:100:0", "XS24031000001:100:0"}));
    EXPECT_EQ(w->EditNotPay->text(), "300");

    // An empty amount takes the whole open total.
    w->BtPay->click();
    EXPECT_EQ(w->EditPay->text(), "300");
    EXPECT_EQ(w->EditThisPay->text(), "300");
    // Allocating again replaces the first result: the last row goes from 100 down to 50, since the
    // amount still reaches it.
    w->EditPay->setText("250");
    w->BtPay->click();
    EXPECT_EQ(grid(w), (QStringList{"XS24030100001:100:100", "XS24030500001:100:100", "XS24031000001:100:50"}));
    EXPECT_EQ(w->EditThisPay->text(), "250");
    w->EditAccount->setText(QStringLiteral("现金"));
    w->BtSave->click();
    // A save ends the entry: the input panel is locked and printing becomes possible.
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), "SK24031500001");
    EXPECT_EQ(one("select count(*) from DetailGet").toInt(), 3);
    EXPECT_EQ(test::Balance(db(), "现金"), 1250);
    EXPECT_TRUE(w->BtPrint->isEnabled());
    EXPECT_FALSE(w->Panel1->isEnabled());

    // "重新对单结算": the client's bills as they are open now, and the bill in edit state.
    w->BtSelectBill->click();
    EXPECT_EQ(w->State, 2);
    // What this same receipt already paid counts as settled here, so of its three bills only the
    // last is listed, with the 50 left open.
    EXPECT_EQ(grid(w), QStringList{"XS24031000001:50:0"});
    EXPECT_FALSE(w->EditClient->isEnabled());
    // Only 50 of the 300 finds an open bill. The save puts this one line in place of the three old
    // ones, and Isover is 0 because 250 stays unallocated.
    w->EditPay->setText("300");
    w->BtPay->click();
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(test::joined(db(), "select PaySum, Isover from GoodsGet"), "300/0");
    EXPECT_EQ(test::joined(db(), "select ThisPay from DetailGet order by Id", {}, "/", ","), "50");
    // The earlier 250 is taken back before the 300 is added; otherwise the balance would be 1550.
    EXPECT_EQ(test::Balance(db(), "现金"), 1300);
}

TEST_F(FundWindowTest, AFailedDeleteSaysSoAndKeepsTheBillShownAndADeleteEmptiesTheWindow)
{
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    chooseClient(w, "C1");
    w->EditPay->setText("100");
    w->BtPay->click();
    w->BtSave->click();
    const QString no = w->EditNo->text();
    ASSERT_EQ(no, "SK24031500001");

    // The failing delete has to come first, while the bill exists. It must leave both the stored
    // row and the fields on screen as they were.
    ExpectFailedDelete(w);
    EXPECT_EQ(w->EditNo->text(), no);
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户甲"));
    EXPECT_EQ(one("select count(*) from GoodsGet").toInt(), 1);

    // Drops the texts of the failed attempt, then queues the answer for the box that the real
    // delete opens.
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(one("select count(*) from GoodsGet").toInt(), 0);
    EXPECT_TRUE(w->EditNo->text().isEmpty());
    EXPECT_TRUE(w->EditClient->text().isEmpty());
}

TEST_F(FundWindowTest, RowsGoodsBillsMadeAreRefusedAndPassedOverWhilePaging)
{
    // The rows goods bills and orders made stand first, third and last, so paging has to step over
    // them at both ends and in the middle. The bills of the 2nd and the 4th are the ones it may
    // show.
    db().execute("insert into GoodsGet (FundBillNo, Dates, Client, PaySum, PayType) values "
                 "('SK24030100001', '2024-03-01', 'C1', 10, '应收款'), ('SK24030200001', '2024-03-02', 'C1', 20, null), "
                 "('SK24030300001', '2024-03-03', 'C1', 30, '应收款'), ('SK24030400001', '2024-03-04', 'C1', 40, null), "
                 "('SK24030500001', '2024-03-05', 'C1', 50, '预收款')");
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    // The window opens with a new bill in entry, which is closed before paging.
    w->BtClose->click();
    w->BtFirst->click();
    EXPECT_EQ(w->EditNo->text(), "SK24030200001");
    w->BtNext->click();
    EXPECT_EQ(w->EditNo->text(), "SK24030400001");
    // The last row is an order's advance, so the last bill to show is still that of the 4th.
    w->BtLast->click();
    EXPECT_EQ(w->EditNo->text(), "SK24030400001");
    w->BtPrior->click();
    EXPECT_EQ(w->EditNo->text(), "SK24030200001");

    // Editing a row a sales bill made is refused before anything changes.
    db().execute("update GoodsGet set PayType = '应收款' where FundBillNo = 'SK24030200001'");
    // The type was changed in the table while the window already showed the bill. The refusal must
    // therefore come from the stored row and not from what was loaded.
    ExpectEditAndDeleteRefused(w, "此单是直接销售收款,不能修改!", "此单是直接销售收款,不能删除!");

    // With every row made elsewhere 首单 does nothing.
    db().execute("update GoodsGet set PayType = '应收款'");
    // Closing empties the number field, so it stays empty only if the click on 首单 loads no bill.
    w->BtClose->click();
    w->BtFirst->click();
    EXPECT_TRUE(w->EditNo->text().isEmpty());
}

TEST_F(FundWindowTest, TheFinderListsPlainBillsByNumberTicketCounterpartAndSettlement)
{
    // The row of type 应收款 and the one with IsRed set stay out of the list. The order's advance of
    // the 5th is listed, although paging passes over it.
    db().execute("insert into GoodsGet (FundBillNo, Dates, Client, PaySum, OriginalNo, Isover, PayType, IsRed) values "
                 "('SK24030100001', '2024-03-01', 'C1', 10, 'T-77', 1, null, 0), "
                 "('SK24030200001', '2024-03-02', 'C2', 20, 'T-7', 0, '', 0), "
                 "('SK24030300001', '2024-03-03', 'C1', 30, '', 0, '应收款', 0), "
                 "('SK24030400001', '2024-03-04', 'C1', 40, '', 0, null, 1), "
                 "('SK24030500001', '2024-03-05', 'C2', 50, '', 0, '预收款', 0)");
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    // Looks the column up by its field name, so the order of the columns in the query does not
    // matter.
    auto listed = [](money::TFrmFindFundBill& d) {
        QStringList out;
        for (int i = 0; i < d.ADOQuery1.rowCount(); ++i)
            out << d.ADOQuery1.rowValue(i, d.ADOQuery1.fieldByName("FundBillNo").index()).toString();
        return out;
    };
    // The handler is set up before BtFind is clicked, because it runs while the dialog is open.
    // The list starts with the newest bill.
    script.dialog<money::TFrmFindFundBill>([&](money::TFrmFindFundBill& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("单据查询"));
        EXPECT_EQ(listed(d), (QStringList{"SK24030500001", "SK24030200001", "SK24030100001"}));
        // A ticket number must match as a whole, so "T-7" does not find T-77, while a part of the
        // bill number is enough: "0100" is found inside SK24030100001. The check box leaves out
        // bills with Isover 1.
        const struct {
            const char* number;
            const char* partner;
            bool notSettled;
            QStringList expected;
        } cases[] = {
            {"T-7", "", false, {"SK24030200001"}},
            {"0100", "", false, {"SK24030100001"}},
            {"", "C2", false, {"SK24030500001", "SK24030200001"}},
            {"", "客户甲", false, {"SK24030100001"}},
            {"", "", true, {"SK24030500001", "SK24030200001"}},
        };
        for (const auto& c : cases) {
            d.ed_billno->setText(c.number);
            d.EditObj->setText(QString::fromUtf8(c.partner));
            // Hint can hold the code of a partner chosen earlier; clearing it makes the search go
            // by the typed text.
            d.EditObj->Hint.clear();
            d.ChkBill->setChecked(c.notSettled);
            d.bt_findClick();
            EXPECT_EQ(listed(d), c.expected) << c.number << "/" << c.partner;
        }
        // Narrows the list to one row, so it is certain which bill OK hands back to the window.
        d.ed_billno->setText("0100");
        d.EditObj->clear();
        d.ChkBill->setChecked(false);
        d.bt_findClick();
        d.Bt_okClick();
    });
    w->BtFind->click();
    EXPECT_EQ(w->FoundBillNo, "SK24030100001");
    EXPECT_EQ(w->EditNo->text(), "SK24030100001");
    EXPECT_EQ(w->EditOriginal->text(), "T-77");
    EXPECT_EQ(w->State, 0);
}

TEST_F(FundWindowTest, LookingAtASettledBillNeedsTheBrowseRightOfItsWindow)
{
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    chooseClient(w, "C1");
    // BtLook opens the bill of the current grid row, so the row is moved there first.
    ASSERT_TRUE(w->AdoqTempDlt.locate("BillNo", "XS24030500001"));
    // The right that counts is that of the sales bill window, not of the receipt. 'ㄨ' denies it
    // and '√' grants it.
    db().execute("update UserModule set RBrow = 'ㄨ' where ModuleId = 'FrmBillOut'");
    script.answer(QMessageBox::Ok);
    w->BtLook->click();
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_FALSE(find<sales::TFrmBillOut>());

    // The receipt window stays open between the two clicks, so the right must be read at each
    // click and not once at opening.
    db().execute("update UserModule set RBrow = '√' where ModuleId = 'FrmBillOut'");
    w->BtLook->click();
    sales::TFrmBillOut* bill = find<sales::TFrmBillOut>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), "XS24030500001");
    EXPECT_EQ(bill->State, 0);
    EXPECT_FALSE(bill->BtEdit->isEnabled());
    EXPECT_FALSE(bill->BtDelete->isEnabled());
    EXPECT_TRUE(bill->BtPrint->isEnabled());

    // A return's row opens the sales return.
    db().execute("insert into GoodsOutT (BillNo, Dates, Client, TotalSum) values ('XT24030200001', '2024-03-02', 'C1', 30)");
    // The return was added after the grid was filled; choosing the client again reads the open
    // bills anew.
    chooseClient(w, "C1");
    ASSERT_TRUE(w->AdoqTempDlt.locate("BillNo", "XT24030200001"));
    w->BtLook->click();
    sales::TFrmBillOutT* back = find<sales::TFrmBillOutT>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->EditNo->text(), "XT24030200001");
    EXPECT_FALSE(back->BtEdit->isEnabled());
}

TEST_F(FundWindowTest, ThePaymentOpensItsSuppliersPurchaseBillsAndIsOpenedReadOnlyLikeTheBrowsersDo)
{
    TFrmFundPay* w = window<TFrmFundPay>("NFundPay");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("付款单"));
    chooseClient(w, "S1");
    EXPECT_EQ(grid(w), (QStringList{"JH24030200001:100:0", "JH24030600001:100:0"}));
    w->EditPay->setText("150");
    w->BtPay->click();
    w->EditAccount->setText(QStringLiteral("现金"));
    w->BtSave->click();
    const QString no = w->EditNo->text();
    EXPECT_EQ(no, "FK24031500001");
    EXPECT_EQ(test::Balance(db(), "现金"), 850);
    EXPECT_EQ(one("select Optype from FundGetPayDlt").toString(), QStringLiteral("进货付款"));

    // The grid keeps its bills after the save, so a settled one can still be looked at.
    ASSERT_TRUE(w->AdoqTempDlt.locate("BillNo", "JH24030200001"));
    w->BtLook->click();
    bills::TFrmBillIn* bill = find<bills::TFrmBillIn>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), "JH24030200001");

    // Reloads the bill from its number alone. Both lines come back, 100 and 50, and the supplier
    // appears by name.
    w->ShowReadOnly(no);
    EXPECT_EQ(w->EditNo->text(), no);
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("供应商甲"));
    EXPECT_EQ(w->EditPay->text(), "150");
    EXPECT_EQ(w->GridRows().size(), 2);
    // A bill opened this way can be printed but not changed, copied or closed to start another.
    for (QPushButton* b : {w->BtAdd, w->BtEdit, w->BtDelete, w->BtClose, w->BtCopy}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->BtPrint->isEnabled());
    EXPECT_FALSE(w->Panel1->isEnabled());
}

TEST_F(FundWindowTest, APaymentWithoutAnAccountIsRefusedWhenTheSettingAsksForOne)
{
    core::Session().AcctSettings.isselacct = true;
    TFrmFundPay* w = window<TFrmFundPay>("NFundPay");
    chooseClient(w, "S1");
    // Nothing is allocated, yet the save is refused: for a payment the account is required
    // whatever it settles.
    w->EditPay->setText("50");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList{"请先选择付款帐号,否则不能保存!"});
    // The window stays in entry, so the clerk can add the account and save again, and no row was
    // written.
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(one("select count(*) from GoodsPay").toInt(), 0);
}

TEST_F(FundWindowTest, SettledByCounterpartTheReceiptHidesItsBillsAndSavesTheAmountAlone)
{
    // The setting is on only while the window is created. The panels stay hidden after it is
    // switched off again, so the layout is decided at opening.
    core::Session().AcctSettings.IsByClient = true;
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    core::Session().AcctSettings.IsByClient = false;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Panel3->isHidden());
    EXPECT_TRUE(w->Panel4->isHidden());
    // The open bills are still read into the hidden grid; without "自动分配" none is settled.
    chooseClient(w, "C1");
    EXPECT_EQ(w->GridRows().size(), 3);
    w->EditPay->setText("150");
    w->EditAccount->setText(QStringLiteral("现金"));
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(one("select PaySum from GoodsGet where FundBillNo = :n", {{":n", w->EditNo->text()}}).toDouble(), 150);
    // No row has an amount to pay, so no line is stored, but the account still rises by the full
    // 150.
    EXPECT_EQ(one("select count(*) from DetailGet where FundBillNo = :n", {{":n", w->EditNo->text()}}).toInt(), 0);
    EXPECT_EQ(test::Balance(db(), "现金"), 1150);
}

TEST_F(FundWindowTest, WithoutTheAddRightTheReceiptOpensToLookAtBillsOnly)
{
    // Deleting first leaves exactly one row for this user and module, whatever rights were
    // installed.
    db().execute("delete from UserModule where UseCode = 'Admin' and ModuleId = 'FrmFundGet'");
    db().execute("insert into UserModule (UseCode, ModuleId, RAdd) values ('Admin', 'FrmFundGet', 'ㄨ')");
    // The refusal appears while the window opens, so its answer must be queued before that.
    script.answer(QMessageBox::Ok);
    TFrmFundGet* w = window<TFrmFundGet>("NFundGet");
    ASSERT_TRUE(w);
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("对不起,你没有新增权限!")}));
    // The window still opens, but with no bill in entry: saving and typing are off, and the search
    // remains available.
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), "");
    EXPECT_FALSE(w->Panel1->isEnabled());
    EXPECT_FALSE(w->BtSave->isEnabled());
    EXPECT_TRUE(w->BtFind->isEnabled());
}
