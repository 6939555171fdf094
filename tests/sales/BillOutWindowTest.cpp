// The sales bill window as the clerk uses it: opened from the main menu, lines entered through
// the grid's fields, saved, its receipts and sales history looked at, lines taken from an order
// and a recipe, and a stored bill opened read-only.

#include "bills/base/MyEdit.h"
#include "bills/preturn/InputCostPrice.h"
#include "bills/purchase/uAboutPrice.h"
#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "framework/pickers/uFindAccount.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Connection.h"
#include "sales/SalesMenu.h"
#include "sales/SalesPickers.h"
#include "sales/uBillOut.h"
#include "sales/uClientDetail.h"
#include "framework/basedata/uClientMemo.h"
#include <QPlainTextEdit>
#include "sales/uGetProc.h"
#include "sales/uSelectMixBill.h"
#include "sales/uSelectOutOrder.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using sales::TFrmBillOut;

namespace {

// Each test drives a real main window over prepared sales data and reads results both from the
// bill window's fields and from the database. Prompts are scripted before the click that raises
// them, so in a test body the script entry stands above its trigger. SessionFixture is a base
// class, so it is built before the main window and destroyed after it.
class BillOutWindowTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSalesData(db());
        main.MarkSessionStarted();
        main.show();
        sales::WireMainWindow(main);
    }
    // The history opener lives outside the fixture and may hold a lambda that captured a test's
    // local list by reference, so it has to be dropped once the test body has ended.
    void TearDown() override
    {
        sales::SetSalesHistoryOpener(nullptr);
        // A failed or refused save leaves a bill in entry. Each bill window is put in state 0, the
        // state a finished save leaves, before all windows are closed.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmBillOut*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
        core::Session().CurUserCode.clear();
    }
    // Goes through the menu action, so the wiring done in SetUp is exercised too. It returns the
    // first sales bill among the MDI children, or null when the menu opened none; a test that
    // needs two bill windows at once could not tell them apart with it.
    TFrmBillOut* open()
    {
        main.Item("NOut")->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmBillOut*>(sub->widget())) return w;
        return nullptr;
    }
    // Fills the header by code and name without opening pickers. Call it before enterLine: the
    // first test expects a line entered afterwards to carry storage A.
    void header(TFrmBillOut* w)
    {
        w->EditClient->SetCodeAndName("C1", QStringLiteral("客户甲"));
        w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("王五"));
        w->EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
        w->CurStorageNo = "A";
    }
    // Adds one line through field texts, so the bill's own reactions to each entry run. The goods
    // code goes first because choosing goods fills in a default price; the price is set last and
    // replaces that default.
    void enterLine(TFrmBillOut* w, const QString& code, const QString& quantity, const QString& price)
    {
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText(code);
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Quantity").setText(quantity);
        w->AdoqBillDlt.fieldByName("Price").setText(price);
        w->AdoqBillDlt.post();
    }
    QVariant one(const QString& sql, const db::Params& p = {}) { return db().scalar(sql, p); }

    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

TEST_F(BillOutWindowTest, TheMenuOpensANewBillThatSavesWhatTheClerkEnteredWithMoneyTakenInFull)
{
    // With no tax the amount is plain quantity times price, 4 × 25 = 100. At 17% the same line
    // would come to 117.
    core::Session().AcctSettings.TaxRate = 0;
    TFrmBillOut* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    header(w);
    enterLine(w, "A1", "4", "25");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 100);
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "A");
    w->EditDecSum->setText("5");
    w->EditAccount->setText(QStringLiteral("现金"));
    // Paying in full means the total less the money discount: 100 - 5 = 95.
    w->BtAllPay->click();
    EXPECT_EQ(w->EditPay->text(), "95");
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    EXPECT_EQ(no, "XS24031500001");
    EXPECT_EQ(test::joined(db(), "select TotalSum, PaySum, AccountNo, DecSum from GoodsOut"),
              QStringLiteral("100/95/现金/5"));
    // Stock began at 10, so selling 4 leaves 6. The account below likewise rises by the 95
    // received, not by the bill's total of 100.
    EXPECT_EQ(test::StockQty(db(), "A1"), 6);
    EXPECT_EQ(test::Balance(db(), "现金"), 1095);
    EXPECT_EQ(one("select Brief from FundGetPayDlt where Optype='销售出仓'").toString(),
              QStringLiteral("销售【苹果】等,给【客户甲】:王五:"));

    // The receipts of the bill: the one taken on it.
    script.dialog<sales::TFrmGetProc>([&](sales::TFrmGetProc& d) {
        EXPECT_EQ(d.EditTotal->text(), "100.00");
        EXPECT_EQ(d.EditBePay->text(), "95.00");
        // The open amount is the total less the receipts, 100 - 95. The discount of 5 is not taken
        // off here, so it shows as unpaid.
        EXPECT_EQ(d.EditNotPay->text(), "5.00");
        EXPECT_EQ(d.EditClient->text(), QStringLiteral("客户甲"));
        EXPECT_EQ(d.AdoqGets.rowCount(), 1);
        EXPECT_TRUE(d.AdoqGets.fieldByName("FundBillNo").asString().startsWith("SK"));
        // The handler has to close the dialog itself, so that the click which opened it can return
        // and the test go on.
        d.BtCancelClick();
    });
    w->BtGetProc->click();

    // Read-only opening as the browsers do it: the bill shown, nothing to change.
    w->BtClose->click();
    w->BtCopy->setEnabled(false);
    w->BtLastClick(); // the master list's row of the number with its lines, as a browser opens it
    for (QPushButton* b : {w->BtAdd, w->BtEdit, w->BtDelete, w->BtClose}) b->setEnabled(false);
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户甲"));
    EXPECT_EQ(w->EditStorage->text(), QStringLiteral("一号仓"));
    EXPECT_EQ(w->EditPay->text(), "95");
    // The test disabled only buttons; the panel being disabled is the window's own doing when it
    // shows a stored bill.
    EXPECT_FALSE(w->Panel1->isEnabled());
}

// Follows one line through price, tax and discount. The default quantity is 1, so 22 × 1.17 =
// 25.74; at 95% it is 22 × 0.95 × 1.17 = 24.453, kept as 24.45.
TEST_F(BillOutWindowTest, DefaultPricesWholeBillDiscountAndTheReceiptButtonBeforeASave)
{
    core::Session().AcctSettings.TaxRate = 0.17;
    // Picks which of the goods' prices the client gets by default. The 22 expected below is the
    // price the reference price dialog also lists under the same title.
    db().execute("update Client set SelPrice = '批发参考价', OutPricexs = 100 where Id = 'C1'");
    TFrmBillOut* w = open();
    header(w);
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText("A1");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 22);
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("TaxRate").asFloat(), 0.17);
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 25.74);
    w->EditZhe->setText("95");
    // Setting the text moves no focus, so the exit handler is called by hand. It turns 95 into a
    // rebate of 0.95 and writes it to the line already entered.
    w->EditZheExit();
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Rebate").asFloat(), 0.95);
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 24.45);
    // A second unit of 12: two boxes are 24 pieces.
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("QtyUnit").setText("2");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Quantity").asFloat(), 24);
    w->AdoqBillDlt.post();
    // The bill has not been saved, so there is no stored bill whose receipts could be listed. A
    // message box is expected instead of the receipts dialog.
    script.answer(QMessageBox::Ok);
    w->BtGetProc->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请首先选择销售单!"));
}

TEST_F(BillOutWindowTest, AShortageRefusesTheSaveAndACostPriceEnteredIsWrittenOnlyWithTheBill)
{
    TFrmBillOut* w = open();
    header(w);
    enterLine(w, "A1", "6", "25");
    // Each line alone fits the stock of 10, but together they ask for 11. The save must therefore
    // add up lines of the same goods, which gives the shortage of 1.
    enterLine(w, "A1", "5", "25");
    // Comparing all tables before and after proves the refused save left nothing behind, not even
    // a partly written bill or a used number.
    const auto before = test::SnapshotTables(db());
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("A1 库存数量不足!\n库存为:10,少了1"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");

    // Goods without stock: the price is asked; a later refusal leaves no stock row behind.
    core::Session().AcctSettings.IfExcess = true;
    w->AdoqBillDlt.first();
    w->AdoqBillDlt.edit();
    // Changing the goods also puts the quantity back to 1: the line held 6 of A1, yet the final
    // save takes just 1 of A2 out of stock.
    w->AdoqBillDlt.fieldByName("GoodsId").setText("A2");
    w->AdoqBillDlt.post();
    w->EditPay->setText("10");
    // Makes an account compulsory when money is taken. The 10 paid has none yet, so this save ends
    // in a refusal; the setting is switched off again below to let the next save get as far as the
    // cost price prompt.
    core::Session().AcctSettings.isselacct = true;
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请先选择收款帐号,否则不能保存!"));
    core::Session().AcctSettings.isselacct = false;
    script.dialog<bills::TFrmInputCostPrice>([](bills::TFrmInputCostPrice& d) {
        EXPECT_EQ(d.EditGoods->text(), QStringLiteral("A2/香蕉"));
        EXPECT_EQ(d.EditStorage->text(), QStringLiteral("A/一号仓"));
        // Declining the cost price abandons the save: the bill stays in entry and no stock row for
        // A2 may appear.
        d.SetModalResult(QDialog::Rejected);
    });
    w->BtSave->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(one("select count(*) from GoodsStock where GoodsId = 'A2'").toInt(), 0);
    // A price of 0 is refused in the prompt, which stays open for a price above zero.
    script.dialog<bills::TFrmInputCostPrice>([&](bills::TFrmInputCostPrice& d) {
        d.EditPrice->setText("0");
        // The answer is queued inside the handler because the message box comes up from the OK
        // press on the next line, while the prompt is still open.
        script.answer(QMessageBox::Ok);
        d.BtOkClick();
        EXPECT_EQ(script.texts().last(), QStringLiteral("成本价必须大于零！"));
        EXPECT_FALSE(d.Confirmed);
        d.EditPrice->setText("2.5");
        d.BtOkClick();
    });
    w->EditAccount->setText(QStringLiteral("现金"));
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    // Goods that had no stock get a row with the entered cost price and a quantity of 0 - 1 = -1.
    // The sold line takes its cost from the same price, 1 × 2.5.
    EXPECT_EQ(test::joined(db(), "select CostPrice, Quantity from GoodsStock where GoodsId = 'A2'"), "2.5/-1");
    EXPECT_EQ(one("select CostSum from DetailGsO where GoodsId = 'A2'").toDouble(), 2.5);
}

TEST_F(BillOutWindowTest, TheReferencePriceOfTheLineIsChosenFromTheClientsPrices)
{
    core::Session().AcctSettings.TaxRate = 0;
    sales::SalesBillRules rules;
    rules.Header = test::SalesHeaderFor({test::SalesLine("A1", 1, 24)});
    test::SaveSalesBill(db(), rules, "新单", {test::SalesLine("A1", 1, 24)});
    // The cost of 23 lies between the two prices chosen below. The last sales price of 24 passes
    // without a warning, while the reference price of 22 is under cost and must raise one.
    db().execute("update GoodsStock set CostPrice = 23 where GoodsId = 'A1'");
    TFrmBillOut* w = open();
    header(w);
    enterLine(w, "A1", "2", "25");
    // Stops the dialog's price table on the row with the given title and confirms, so the current
    // row is the choice. If no row matches, the test fails and the dialog is not confirmed.
    auto choose = [](bills::TFrmAboutPrice& d, const QString& title) {
        for (d.TblPrice.first(); !d.TblPrice.eof(); d.TblPrice.next())
            if (d.TblPrice.fieldByName("Title").asString() == title) return d.BtOkClick();
        ADD_FAILURE() << "no price row " << title.toStdString();
    };
    script.dialog<bills::TFrmAboutPrice>([&](bills::TFrmAboutPrice& d) {
        EXPECT_EQ(d.PriceMode, bills::TFrmAboutPrice::SalesMode);
        EXPECT_EQ(d.PartnerCode, "C1");
        EXPECT_EQ(d.EditCode->text(), "A1");
        EXPECT_EQ(d.EditName->text(), QStringLiteral("苹果"));
        EXPECT_EQ(d.EditStandard->text(), QStringLiteral("一级"));
        EXPECT_EQ(d.EditPartner->text(), QStringLiteral("客户甲"));
        choose(d, QStringLiteral("最近一次销售价格"));
    });
    w->Btprice->click();
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 24);
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 48);

    // The chosen price goes through the line's price entry, warnings included.
    script.dialog<bills::TFrmAboutPrice>([&](bills::TFrmAboutPrice& d) { choose(d, QStringLiteral("批发参考价")); });
    script.answer(QMessageBox::Ok);
    w->Btprice->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("注意:销售价低于成本价!"));
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 22);
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 44);

    // Cancelled: the line keeps its price; a shown bill opens no dialog at all.
    script.dialog<bills::TFrmAboutPrice>([](bills::TFrmAboutPrice& d) { d.BtCancelClick(); });
    w->Btprice->click();
    EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 22);
    w->SetState(0);
    w->Btprice->click();
}

TEST_F(BillOutWindowTest, TheAccountComesFromThePickerByButtonOrKey)
{
    TFrmBillOut* w = open();
    EXPECT_FALSE(w->SpeedButton4->isHidden());
    w->EditAccount->setText(QStringLiteral("银"));
    script.dialog<framework::TFrmFindAccount>([](framework::TFrmFindAccount& d) {
        d.Edit1->setText(QStringLiteral("银"));
        d.BtConfirmClick();
    });
    w->SpeedButton4->click();
    EXPECT_EQ(w->EditAccount->text(), QStringLiteral("银行"));
    // Leaving the edit after a pick must not disturb the name just chosen.
    w->EditAccountExit();
    EXPECT_EQ(w->EditAccount->text(), QStringLiteral("银行"));

    // F5 in the account edit opens the picker too.
    script.dialog<framework::TFrmFindAccount>([](framework::TFrmFindAccount& d) {
        d.Edit1->setText(QStringLiteral("现"));
        d.BtConfirmClick();
    });
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // The event is delivered straight to the edit, whatever has the focus, and sendEvent returns
    // only after it is handled. The picker has therefore come and gone before the next check.
    QApplication::sendEvent(w->EditAccount, &f5);
    EXPECT_EQ(w->EditAccount->text(), QStringLiteral("现金"));
}

TEST_F(BillOutWindowTest, LinesFromTheClientsOwnOpenOrderAndFromARecipe)
{
    // The code 01 is also the tail of 101, so a search that matched part of the code would bring
    // up the other client's order as well.
    db().execute("insert into Client (Id, Name, IsClient) values ('101', '客户丙', 1), ('01', '客户丁', 1)");
    db().execute("insert into GoodsOutOrder (BillNo, Dates, Client, GivePlace) values "
                 "('XD24031500001', '2024-03-10', '01', '仓库门口'), ('XD24031500002', '2024-03-11', '101', ''), "
                 "('XD24031500003', '2024-03-12', '01', '')");
    // The first order is open with 5 - 2 = 3 of A1 still to deliver. The second belongs to the
    // other client, and the third is fully delivered, 4 of 4, so neither may be offered.
    db().execute("insert into DetailOutOrder (BillNo, ItemIndex, GoodsId, Quantity, BeQuantity, Price, Rebate, TaxRate) values "
                 "('XD24031500001', 1, 'A1', 5, 2, 20, 0, 0), ('XD24031500001', 2, 'A2', 3, 0, 9, 0, 0), "
                 "('XD24031500002', 1, 'A1', 4, 0, 20, 0, 0), ('XD24031500003', 1, 'A1', 4, 4, 20, 0, 0)");
    TFrmBillOut* w = open();
    header(w);
    w->EditClient->SetCodeAndName("01", QStringLiteral("客户丁"));
    script.dialog<sales::TFrmSelectOutOrder>([](sales::TFrmSelectOutOrder& d) {
        // Only the open order of exactly this client.
        ASSERT_EQ(d.ADOqFind.rowCount(), 1);
        EXPECT_EQ(d.ADOqFind.fieldByName("Billno").asString(), "XD24031500001");
        EXPECT_EQ(d.AdoqLines.rowCount(), 2);
        d.AdoqLines.first();
        d.AdoqLines.edit();
        d.AdoqLines.fieldByName("isSelect").setValue(1);
        d.AdoqLines.post();
        d.bt_okClick();
    });
    w->BtOrder->click();
    EXPECT_EQ(w->EditDeliAddr->text(), QStringLiteral("仓库门口"));
    ASSERT_EQ(w->ScreenLines().size(), 1);
    // Only the undelivered rest is taken over, 5 - 2 = 3, and 3 × 20 = 60. The order line's rebate
    // of 0 therefore counts as no discount, not as a price of nothing.
    EXPECT_EQ(w->ScreenLines()[0].number("Quantity"), 3);
    EXPECT_EQ(w->ScreenLines()[0].text("OrderNo"), "XD24031500001");
    EXPECT_EQ(w->ScreenLines()[0].number("Sums"), 60);

    // The recipe makes 2 of A2. Its ingredient quantities are per unit made, so they are
    // multiplied by the output and then by the batches: S9 gives 1 × 2 × 3 = 6. These lines are
    // added after the one from the order.
    db().execute("insert into GoodsMix (BillNo, ProcGoodsId, ProcQty) values ('PF24031500001', 'A2', 2)");
    db().execute("insert into DetailGsMix (BillNo, ItemIndex, GoodsId, Quantity, Sums) values "
                 "('PF24031500001', 1, 'A1', 2.5, 10), ('PF24031500001', 2, 'S9', 1, 5)");
    script.dialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
        ASSERT_EQ(d.AdoqMix.rowCount(), 1);
        d.EditBatch->setText("3");
        d.bt_okClick();
    });
    w->BtGetMix->click();
    const QList<bills::BillRecord> lines = w->ScreenLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].number("Quantity"), 15); // 2.5 × 2 × 3
    EXPECT_EQ(lines[2].text("GoodsId"), "S9");
    EXPECT_EQ(lines[2].number("Quantity"), 6);
}

TEST_F(BillOutWindowTest, TheSalesHistoryListsExactlyTheClientsSalesOfTheGoods)
{
    // The doubled quote is SQL's way to write one apostrophe. Such a name would break a condition
    // built by pasting text, so it shows that the history filter passes its values as parameters.
    db().execute("update Client set Name = '客户''甲' where Id = 'C1'");
    sales::SalesBillRules rules;
    // Both clients buy the same goods, so a filter that went by goods alone would count 2 instead
    // of 1.
    for (const char* client : {"C1", "C2"}) {
        rules.Header = test::SalesHeaderFor({test::SalesLine("A1", 1, 25)});
        rules.Header.Client = client;
        test::SaveSalesBill(db(), rules, "新单", {test::SalesLine("A1", 1, 25)});
    }
    QList<sales::SalesHistoryRequest> asked;
    // Replaces the history window with a recorder, so the request itself can be examined. It
    // refers to the local list, which is why TearDown clears the opener.
    sales::SetSalesHistoryOpener([&](const sales::SalesHistoryRequest& r) { asked << r; });
    TFrmBillOut* w = open();
    header(w);
    w->EditClient->SetCodeAndName("", QStringLiteral("客户'甲"));
    enterLine(w, "A1", "1", "25");
    w->BtData->click();
    ASSERT_EQ(asked.size(), 1);
    QString sql = "SELECT count(*) FROM QueryOutDlt";
    db::Params params;
    // Runs the recorded condition against the real view. The line typed into the open bill is not
    // saved, so it is not counted.
    db::Condition::appendWhere(&sql, &params, asked[0].Where);
    EXPECT_EQ(db().scalar(sql, params).toInt(), 1);
    EXPECT_EQ(asked[0].CaptionText, QStringLiteral("客户:客户'甲  商品:苹果  "));
    EXPECT_EQ(asked[0].DateCaption, QStringLiteral("日期: 从2024-01-01 到 2024-03-15"));
}

TEST_F(BillOutWindowTest, TheClientCardSavesOnlyTheRemarksOfItsClient)
{
    sales::TFrmClientDetail card;
    ASSERT_TRUE(card.ShowClient("C1"));
    EXPECT_EQ(card.EditAddr->text(), QStringLiteral("北京路1号"));
    script.dialog<framework::TFrmClientMemo>([](framework::TFrmClientMemo& m) {
        EXPECT_EQ(m.Memo1->toPlainText(), "");
        m.Memo1->setPlainText(QStringLiteral("月结客户"));
        m.BtOkClick();
    });
    card.EditRemarksDblClick();
    card.SpeedButton1Click();
    EXPECT_EQ(one("select Remarks from Client where Id = 'C1'").toString(), QStringLiteral("月结客户"));
    // One row in the whole table proves the update was limited to the card's client.
    EXPECT_EQ(one("select count(*) from Client where Remarks = '月结客户'").toInt(), 1);
    EXPECT_FALSE(card.ShowClient("ZZ"));
}

TEST_F(BillOutWindowTest, EnterAndTheArrowsMoveOnFromTheFilterBoxesOfTheOrderAndRecipePickers)
{
    TFrmBillOut* w = open();
    header(w);
    script.dialog<sales::TFrmSelectOutOrder>([](sales::TFrmSelectOutOrder& d) {
        // Qt gives a widget the focus only in the active window, so without this the hasFocus
        // checks could fail however the keys are handled.
        QApplication::setActiveWindow(&d);
        d.Date1->setFocus();
        QTest::keyClick(d.Date1, Qt::Key_Return);
        EXPECT_TRUE(d.Date2->hasFocus());
        QTest::keyClick(d.Date2, Qt::Key_Return);
        EXPECT_TRUE(d.bt_find->hasFocus());
        d.bt_cancelClick();
    });
    w->BtOrder->click();
    script.dialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
        QApplication::setActiveWindow(&d);
        // Tries both keys in both boxes. The focus is set anew each round because the previous key
        // moved it to the grid.
        for (QLineEdit* box : {d.EditProcGoods, d.EditBillNo})
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
                box->setFocus();
                QTest::keyClick(box, key);
                EXPECT_TRUE(d.DBGrid1->hasFocus()) << box->objectName().toStdString() << " " << key;
            }
        // Esc in a box closes the picker without a choice.
        d.EditProcGoods->setFocus();
        QTest::keyClick(d.EditProcGoods, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    w->BtGetMix->click();
    EXPECT_TRUE(w->ScreenLines().isEmpty());
}

TEST_F(BillOutWindowTest, TheClientsDebtIsShownWithTheRightAndKeptOnTheBillAtItsFirstSaveOnly)
{
    // Owed before: an opening debt of 100 and a ledger row owing 20 more.
    db().execute("update Client set FirstOwe = 100, SFirstOwe = 0 where Id = 'C1'");
    // A ledger row adds what was paid out less what was received: 30 - 10 = 20, which with the
    // opening 100 makes the 120 expected below.
    db().execute("insert into FundGetPayDlt (Dates, Client, PaySum, GetSum) values ('2024-03-01', 'C1', 30, 10)");
    TFrmBillOut* w = open();
    header(w);
    // Filling the edit from code moves no focus, so the signal is raised by hand. It brings both
    // the debt label and the client's delivery address.
    emit w->EditClient->Exited(); // the clerk leaves the client edit
    EXPECT_EQ(w->lbqk->text(), QStringLiteral("客户欠收:120"));
    EXPECT_FALSE(w->lbqk->isHidden());
    EXPECT_EQ(w->EditDeliAddr->text(), QStringLiteral("北京路1号"));
    enterLine(w, "A1", "1", "25");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString number = w->EditNo->text();
    auto stored = [&] {
        return one("select LastNotpay from GoodsOut where BillNo = :n", {{":n", number}}).toDouble();
    };
    // The bill keeps what was owed before it, so its own amount is not part of the 120.
    EXPECT_EQ(stored(), 120);

    // An edit keeps what was owed when the bill was first saved, whatever happened since.
    db().execute("insert into FundGetPayDlt (Dates, Client, PaySum, GetSum) values ('2024-03-02', 'C1', 40, 0)");
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    emit w->EditClient->Exited();
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(stored(), 120);

    // Without the right to look at receipts nothing is worked out: the bill keeps 0.
    db().execute("delete from UserModule where UseCode = 'Admin' and ModuleId = 'FrmGet'");
    db().execute("insert into UserModule (UseCode, ModuleId, RBrow) values ('Admin', 'FrmGet', 'ㄨ')");
    w->BtAdd->click();
    header(w);
    emit w->EditClient->Exited();
    EXPECT_EQ(w->ClientDebt, 0);
    EXPECT_FALSE(w->lbqk->text().contains("120"));
    enterLine(w, "A1", "1", "25");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(one("select LastNotpay from GoodsOut where BillNo = :n", {{":n", w->EditNo->text()}}).toDouble(), 0);
}

TEST_F(BillOutWindowTest, LeavingTheQuantityWarnsOfShortStockAsAnInformationOrAnErrorBoxBySetting)
{
    TFrmBillOut* w = open();
    header(w);
    // Selects the quantity column by its field name, so the column order does not matter, and
    // calls the grid's exit handler directly as if the clerk had moved on.
    auto leaveQuantity = [&] {
        for (int i = 0; i < w->DBGrid1->Columns()->Count(); ++i)
            if (w->DBGrid1->Columns()->GetColumn(i)->FieldName() == "Quantity") w->DBGrid1->SetSelectedIndex(i);
        bool canExit = true;
        QString error;
        w->DBGrid1->OnColExit(w->DBGrid1, canExit, error);
    };
    // A1 has 10 in stock, so 10 passes and 12 is short by 2. The cases pile up as lines of one
    // bill, yet the shortage stays 2: this check looks at the current line alone, while the save
    // adds lines up. A2 has no stock, and its wording changes with the setting as well as the
    // icon.
    const struct Case {
        const char* goods;
        const char* quantity;
        bool excess; // negative stock allowed
        const char* text;
        QMessageBox::Icon icon;
    } cases[] = {
        {"A1", "10", false, "", QMessageBox::NoIcon},
        {"A1", "12", true, "A1 库存数量不足!\n库存为:10,少了2", QMessageBox::Information},
        {"A1", "12", false, "A1 库存数量不足!\n库存为:10,少了2", QMessageBox::Critical},
        {"A2", "1", true, "A2 库存数量为零!", QMessageBox::Information},
        {"A2", "1", false, "A2 没有库存数量!", QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goods) + " " + c.quantity + (c.excess ? " excess" : ""));
        core::Session().AcctSettings.IfExcess = c.excess;
        enterLine(w, c.goods, c.quantity, "25");
        // Drops whatever entering the line may have shown, so only boxes raised by leaving the
        // quantity are counted.
        script.clear();
        if (*c.text) script.answer(QMessageBox::Ok);
        leaveQuantity();
        if (!*c.text) {
            EXPECT_TRUE(script.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().text, QString::fromUtf8(c.text));
        EXPECT_EQ(script.shown().first().icon, c.icon);
    }
    core::Session().AcctSettings.IfExcess = false;

    // Editing a stored bill: the line's own stored quantity counts as stock.
    w->BtCloseClick();
    w->BtAdd->click();
    header(w);
    enterLine(w, "A1", "6", "25");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0); // stock 4 left
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    script.clear();
    w->AdoqBillDlt.first();
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("10"); // 4 + the stored 6
    w->AdoqBillDlt.post();
    leaveQuantity();
    EXPECT_TRUE(script.shown().isEmpty());
    w->AdoqBillDlt.edit();
    // One more than the 4 in stock plus the 6 this bill already took. The shortage is 1, though
    // the message still names the 4 on hand.
    w->AdoqBillDlt.fieldByName("Quantity").setText("11");
    w->AdoqBillDlt.post();
    script.answer(QMessageBox::Ok);
    leaveQuantity();
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("A1 库存数量不足!\n库存为:4,少了1")}));
}

TEST_F(BillOutWindowTest, ATypedPriceBelowWhatTheGoodsCostIsPointedOutAndStands)
{
    // Stock cost 6 in the header storage, last purchase price 7, reference purchase price 8.
    db().execute("update Goods set LastInPrice = 7, InPrice = 8 where Id = 'A1'");
    TFrmBillOut* w = open();
    header(w);
    // The price of 25 is above all three comparison prices, so entering the line gives no warning.
    enterLine(w, "A1", "1", "25");
    // The prices are compared in turn and the first one undercut gives the only warning: 5 is
    // below 6, 7 and 8 but reports just the cost. The last case, 8, equals the reference price and
    // passes, so only a strictly lower price warns.
    const struct Case {
        const char* price;
        const char* warning;
    } cases[] = {
        {"5", "注意:销售价低于成本价!"},
        {"6.5", "注意:销售价低于上次进货价!"},
        {"7.5", "注意:销售价低于进货参考价!"},
        {"8", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        script.clear();
        if (*c.warning) script.answer(QMessageBox::Ok);
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Price").setText(c.price);
        w->AdoqBillDlt.post();
        EXPECT_EQ(script.texts(), *c.warning ? QStringList({QString::fromUtf8(c.warning)}) : QStringList());
        // The warning does not undo the entry: the typed price stays on the line.
        EXPECT_EQ(w->AdoqBillDlt.fieldByName("Price").asString(), QString::fromLatin1(c.price));
    }
    // Without stock in the header storage nothing is compared.
    w->EditStorage->SetCodeAndName("B", QStringLiteral("二号仓"));
    script.clear();
    w->AdoqBillDlt.edit();
    // 1 is below all three prices, so silence here shows that even the two purchase prices are
    // skipped.
    w->AdoqBillDlt.fieldByName("Price").setText("1");
    w->AdoqBillDlt.post();
    EXPECT_EQ(script.texts(), QStringList());
}
