// The purchase return window driven as a clerk drives it: opened from the menu item "进货退货",
// lines taken over from a stored purchase bill through the finder, the line arithmetic, the stock
// warning, the checks, "全收", the save, edit and delete; the cost-price prompt and the finder on
// their own; and a purchase, its return and their deletion leaving every balance as it was.

#include "bills/BillsMenu.h"
#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "bills/preturn/InputCostPrice.h"
#include "bills/preturn/uBillInT.h"
#include "bills/preturn/uFindInbill.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uMain.h"
#include "platform/db/Statement.h"
#include "tests/bills/preturn/ReturnData.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using bills::TFrmBillInT;
using bills::TFrmFindInBill;
using bills::TFrmInputCostPrice;

namespace {

// Runs the return window inside a real main window against a database filled with return data. A
// test opens the window through the menu, fills header and lines as typed text, clicks its buttons
// and then reads the tables. Message boxes and dialogs are answered by script, and an answer has
// to be queued before the click that brings up the box. State tells where the window stands: 1
// while a new bill is entered, 2 while a stored one is edited, 0 once it is saved. saveReturn()
// goes round the window and saves through the same rules where a test only needs an earlier return
// to exist.
class BillInTWindowTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallReturnData(db());
        test::UseReturnSettings();
        main.MarkSessionStarted();
        main.show();
        bills::WireMainWindow(main);
    }
    void TearDown() override
    {
        // A test may end with a bill still in entry. Its window is set to State 0 first, so that
        // none is closed in the middle of an entry.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmBillInT*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
        core::Session().CurUserCode.clear();
    }
    TFrmBillInT* open()
    {
        main.Item("NInT")->trigger();
        // Takes the first return window in the list. A test that opens a second one must therefore
        // let the closed one be destroyed first, or it gets the old window back.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmBillInT*>(sub->widget())) return w;
        return nullptr;
    }
    void header(TFrmBillInT* w)
    {
        // The least a bill needs to pass the header checks. CurStorageNo is set along with the
        // storage field, and new lines get S1 as their storage.
        w->EditSupplier->SetCodeAndName("K1", QStringLiteral("华东五金"));
        w->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
        w->CurStorageNo = "S1";
        w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("李四"));
        w->CmbPiao->setEditText(QStringLiteral("发票"));
    }
    // A line as the grid enters it: the goods code, then each field typed in turn.
    void enterLine(TFrmBillInT* w, const QString& code, const QList<std::pair<const char*, QString>>& fields)
    {
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText(code);
        w->AdoqBillDlt.edit();
        for (const auto& [name, text] : fields) w->AdoqBillDlt.fieldByName(name).setText(text);
        w->AdoqBillDlt.post();
    }
    QString field(TFrmBillInT* w, const char* name) { return w->AdoqBillDlt.fieldByName(name).asString(); }
    // "调进货单": the finder answered by ticking every line of the first bill it lists, with the
    // quantities given (in line order; none: as offered).
    void takeOver(TFrmBillInT* w, QList<double> quantities = {})
    {
        script.dialog<TFrmFindInBill>([quantities](TFrmFindInBill& f) {
            f.BtAllClick();
            // Rows beyond the given quantities keep what the finder offered, so a shorter list
            // changes only the first lines.
            for (int i = 0; i < quantities.size(); ++i) {
                f.AdoqLines.moveToRow(i);
                f.AdoqLines.edit();
                f.AdoqLines.fieldByName("Quantity").setValue(quantities[i]);
                f.AdoqLines.post();
            }
            f.bt_okClick();
        });
        w->BtOrder->click();
    }
    // A return of G1 answering purchase line `source` (0: typed by hand), saved by the rules the
    // window saves with; its number.
    QString saveReturn(double quantity, qint64 source)
    {
        bills::PurchaseReturnRules rules;
        rules.Header = test::ReturnHeader();
        // The total must fit the single line at price 9: a return of 10 gives 90.
        rules.Header.TotalSum = quantity * 9;
        bills::BillRecord line = test::ReturnLine("G1", quantity, 9, source);
        line.set("StorageNo", "S1");
        bills::BillStore store(db(), rules);
        store.MasterTable = "GoodsInT";
        store.DetailTable = "DetailGsInT";
        EXPECT_EQ(store.Save(bills::BillStore::NewBillText, {{line}}), bills::BillStore::Result::Done);
        return store.SavedNumber();
    }
    QStringList back()
    {
        QStringList out;
        db::Statement st(db(), "select ItemIndex, BackQty, BackSum, BCostsum from DetailGsIn where BillNo = :b order by Id");
        st.bind(":b", test::SourceBill);
        while (st.step())
            out.append(QStringLiteral("%1:%2/%3/%4").arg(st.value(0).toInt()).arg(st.value(1).toDouble()).arg(
                st.value(2).toDouble()).arg(st.value(3).toDouble()));
        return out;
    }

    // Members are destroyed before the base classes, so the main window and its children go while
    // the fixture's database still exists.
    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

TEST_F(BillInTWindowTest, ALineFollowsTheArithmeticWhicheverFieldWasTyped)
{
    TFrmBillInT* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->MasterTable, "GoodsInT");
    header(w);
    // With a tax rate of 0.17, a price of 11.7 including tax gives 117, of which 17 is tax.
    // Without tax, 10 * 10 * 0.9 = 90 plus 15.3 tax gives 105.3. Typed backwards, 105.3 / 1.17 /
    // 0.9 / 10 gives the price 10 again. A discount of 0 counts as 1, so 5 * 2 stays 10 instead of
    // becoming nothing.
    const struct {
        const char* name;
        bool taxPrice;
        QList<std::pair<const char*, QString>> typed;
        const char* sums;
        const char* taxSums;
        const char* price;
    } cases[] = {
        {"prices with tax", true, {{"TaxRate", "0.17"}, {"Rebate", ""}, {"Price", "11.7"}, {"Quantity", "10"}}, "117", "17",
         "11.7"},
        {"prices without tax, discounted", false,
         {{"TaxRate", "0.17"}, {"Rebate", "0.9"}, {"Price", "10"}, {"Quantity", "10"}}, "105.3", "15.3", "10"},
        {"an amount typed gives the price", false,
         {{"TaxRate", "0.17"}, {"Rebate", "0.9"}, {"Quantity", "10"}, {"Sums", "105.3"}}, "105.3", "0", "10"},
        {"a discount of 0 is none", false, {{"TaxRate", "0"}, {"Rebate", "0"}, {"Price", "5"}, {"Quantity", "2"}}, "10",
         "0", "5"},
    };
    for (const auto& c : cases) {
        core::Session().AcctSettings.IfTaxPrice = c.taxPrice;
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText("G1");
        w->AdoqBillDlt.edit();
        // Clears any price that came with the goods code. The third case types no price, so the 10
        // it expects can only come from the amount.
        w->AdoqBillDlt.fieldByName("Price").setValue(0);
        for (const auto& [name, text] : c.typed) w->AdoqBillDlt.fieldByName(name).setText(text);
        w->AdoqBillDlt.post();
        EXPECT_EQ(field(w, "Sums"), c.sums) << c.name;
        // A tax of "0" in the table means that the case does not check the tax.
        if (*c.taxSums != '0') EXPECT_EQ(field(w, "TaxSums"), c.taxSums) << c.name;
        EXPECT_EQ(field(w, "Price"), c.price) << c.name;
        EXPECT_EQ(field(w, "StorageNo"), "S1") << c.name;
    }
    // The second unit: 3 boxes of 12 are 36 units, and the amounts follow.
    db().execute("update Goods set Unit1 = '箱', QtyRate = 12 where Id = 'G3'");
    core::Session().AcctSettings.IfTaxPrice = false;
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText("G3");
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Price").setText("2");
    // The rate has to be in the line before the boxes are typed, because 3 * 12 = 36 is worked out
    // when QtyUnit changes; the amount is then 36 * 2 = 72.
    w->AdoqBillDlt.fieldByName("QtyRate").setValue(12);
    w->AdoqBillDlt.fieldByName("QtyUnit").setText("3");
    w->AdoqBillDlt.post();
    EXPECT_EQ(field(w, "Quantity"), "36");
    EXPECT_EQ(field(w, "Sums"), "72");
}

TEST_F(BillInTWindowTest, LeavingAQuantityWarnsAboutTheStockOfTheHeaderStorage)
{
    TFrmBillInT* w = open();
    header(w);
    enterLine(w, "G1", {{"Quantity", "12"}});
    // G1 has 10 in stock and 12 are typed, so the message names the 10 and the missing 2.
    script.answer(QMessageBox::Ok);
    w->DBGrid1ColExit("Quantity");
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("G1 库存数量不足!\n库存为:10,少了2")});
    EXPECT_EQ(script.shown().last().icon, QMessageBox::Critical);
    // A line of another storage is still held against the header's.
    script.clear();
    enterLine(w, "G3", {{"StorageNo", "S2"}, {"Quantity", "1"}});
    // With IfExcess on, the same check only informs; with it off, as above, the box is an error.
    // The line stands in S2, yet the message is about S1 from the header.
    core::Session().AcctSettings.IfExcess = true;
    script.answer(QMessageBox::Ok);
    w->DBGrid1ColExit("Quantity");
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("G3 库存数量为零!")});
    EXPECT_EQ(script.shown().last().icon, QMessageBox::Information);
    w->DBGrid1ColExit("Price"); // other columns warn about nothing
    // The count is unchanged from the box before, so leaving Price showed nothing.
    EXPECT_EQ(script.texts().size(), 1);
}

TEST_F(BillInTWindowTest, TheSaveButtonRunsTheChecksAndKeepsTheEntriesWhenRefused)
{
    TFrmBillInT* w = open();
    // The header is left empty on purpose, which makes the missing supplier the reason for the
    // refusal.
    enterLine(w, "G1", {{"Price", "9"}, {"Quantity", "2"}});
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请输入供应商,否则不能保存!")});
    EXPECT_EQ(w->State, 1);
    // A refused save must cost the clerk nothing: the window stays in entry with its line, and no
    // bill is written.
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 1);
    EXPECT_EQ(db().scalar("select count(*) from GoodsInT").toInt(), 0);
}

// Which purchase line a return line answers: a line typed by hand the first purchase line of its
// goods with something left to return.
TEST_F(BillInTWindowTest, ALineTypedByHandAnswersTheFirstPurchaseLineWithSomethingLeft)
{
    // Enough stock for both returns; line 1 (G1 10) is returned in full, line 3 (G1 5) not at all.
    db().execute("update GoodsStock set Quantity = 30, CostSum = 240, FirstQty = 30, FirstSum = 240");
    saveReturn(10, test::SourceLineId(db(), 1));
    TFrmBillInT* w = open();
    ASSERT_TRUE(w);
    header(w);
    // Only the purchase bill is named, the line itself carries no link. The save has to find the
    // purchase line by goods.
    w->EditInno->setText(test::SourceBill);
    enterLine(w, "G1", {{"Price", "9"}, {"Quantity", "3"}});
    w->BtSave->click();
    ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
    EXPECT_EQ(db().scalar("select InLineId from DetailGsInT where BillNo = :b", {{":b", w->EditNo->text()}}).toLongLong(),
              test::SourceLineId(db(), 3));
    EXPECT_EQ(back(), (QStringList{"1:10/90/90", "2:0/0/0", "3:3/27/27"}));

    // Past what is left of that line, the return is refused with what is left.
    w->BtEdit->click();
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("6");
    w->AdoqBillDlt.post();
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(w->State, 2);
    // The limit is 5, not the 2 that seem left: while a bill is edited, the 3 it already took from
    // the line count as available again.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("G1 退货数量超过进货单可退数量!\n可退数量为:5")});
}

// A return whose purchase line is gone (a set of older data, where the purchase bill lost the line
// the return named) can still be corrected: its cap is skipped instead of refusing every save.
TEST_F(BillInTWindowTest, AReturnWhosePurchaseLineIsGoneCanStillBeCorrected)
{
    // The return is stored while its purchase line still exists, and the line is deleted
    // afterwards. That order produces a return pointing at a missing line.
    const QString number = saveReturn(2, test::SourceLineId(db(), 3));
    db().execute("delete from DetailGsIn where Id = :i", {{":i", test::SourceLineId(db(), 3)}});
    TFrmBillInT* w = open();
    ASSERT_TRUE(w);
    // The window opens in a new bill. BtClose leaves that entry without closing the window, and
    // only then does BtFirst show the stored return.
    w->BtClose->click();
    w->BtFirst->click();
    ASSERT_EQ(w->EditNo->text(), number);
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("3");
    w->AdoqBillDlt.post();
    w->EditPay->setText("27");
    w->EditAccount->setText("A");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
    EXPECT_EQ(test::joined(db(), "select Quantity, Sums from DetailGsInT"), "3/27");
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo from GoodsInT"), "27/A");
    // The account starts at 1000 and the refund of 27 is added, since money comes back from the
    // supplier.
    EXPECT_EQ(db().scalar("select BalanceSum from AccountSet where Id = 'A'").toDouble(), 1027);
}

TEST_F(BillInTWindowTest, AReturnTakenOverFromAPurchaseBillPostsAndTheFinderOffersWhatIsLeft)
{
    // Taken before anything is posted, so the comparison at the end covers the takeover, both
    // returns and both deletions.
    const auto start = test::SnapshotTables(db());
    TFrmBillInT* w = open();
    ASSERT_TRUE(w);
    takeOver(w, {2, 1, 0}); // the last line ticked but with nothing to return: refused at the save
    EXPECT_EQ(w->EditInno->text(), test::SourceBill);
    EXPECT_EQ(w->EditSupplier->Hint, "K1");
    ASSERT_EQ(w->AdoqBillDlt.recordCount(), 3);
    // The line with quantity 0 is removed before the save. The two left are worth 2 * 9 = 18 and 1
    // * 50 = 50.
    w->AdoqBillDlt.last();
    w->AdoqBillDlt.deleteRecord();
    w->AdoqBillDlt.first();
    EXPECT_EQ(field(w, "Quantity"), "2");
    EXPECT_EQ(field(w, "Sums"), "18");
    EXPECT_EQ(field(w, "StorageName"), QStringLiteral("一号仓"));
    w->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
    w->CurStorageNo = "S1";
    w->EditAccount->setText("A");
    w->BtAllPayClick();
    EXPECT_EQ(w->EditPay->text(), "68"); // 18 + 50, no discount
    w->EditDecSum->setText("8");
    // The second call starts again from the total and not from the 68 already in the field: 68 - 8
    // = 60.
    w->BtAllPayClick();
    EXPECT_EQ(w->EditPay->text(), "60");
    w->BtSave->click();
    const QString number = w->EditNo->text();
    EXPECT_EQ(number, "JT24031500001");
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(back(), (QStringList{"1:2/18/18", "2:1/50/50", "3:0/0/0"}));
    // 10 in stock less the 2 returned, and the account rises from 1000 to 1060 by the refund.
    EXPECT_EQ(db().scalar("select Quantity from GoodsStock where GoodsId = 'G1'").toDouble(), 8);
    EXPECT_EQ(db().scalar("select BalanceSum from AccountSet where Id = 'A'").toDouble(), 1060);
    EXPECT_FALSE(w->ADOqPrintDlt.sql().isEmpty()); // printable at once

    // A second return is offered only what is left: 8 of the first line, 5 of the third.
    core::Session().AcctSettings.IfExcess = true; // only the purchase line limits it here
    w->BtAdd->click();
    script.dialog<TFrmFindInBill>([](TFrmFindInBill& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("单据查询"));
        // The second purchase line was returned in full and is no longer offered.
        EXPECT_EQ(f.AdoqLines.recordCount(), 2);
        f.AdoqLines.first();
        // 10 bought less 2 returned is 8, and 8 * 9 = 72. Offering the whole purchase amount here
        // would credit the first return twice.
        EXPECT_EQ(f.AdoqLines.fieldByName("Quantity").asFloat(), 8);
        EXPECT_EQ(f.AdoqLines.fieldByName("Sums").asFloat(), 72) << "the amount of what is left, not of the purchase";
        f.AdoqLines.edit();
        // Only this row is ticked, so the third purchase line stays out of the bill.
        f.AdoqLines.fieldByName("IsSelect").setValue(1);
        f.AdoqLines.post();
        f.bt_okClick();
    });
    w->BtOrder->click();
    ASSERT_EQ(w->AdoqBillDlt.recordCount(), 1);
    header(w);
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("9"); // one more than is left
    w->AdoqBillDlt.post();
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("G1 退货数量超过进货单可退数量!\n可退数量为:8"));
    EXPECT_EQ(w->State, 1);
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("8");
    w->AdoqBillDlt.post();
    w->BtSave->click();
    const QString second = w->EditNo->text();
    // 2 from the first return and 8 from the second add up to the 10 bought; the amounts add up to
    // 90 in the same way.
    EXPECT_EQ(back(), (QStringList{"1:10/90/90", "2:1/50/50", "3:0/0/0"}));
    // The purchase bill itself kept its lines as they were.
    EXPECT_EQ(db().scalar("select sum(Quantity) from DetailGsIn").toDouble(), 16);

    // Deleting both returns takes every effect back; the window closes after each delete.
    EXPECT_EQ(w->EditNo->text(), second);
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // Deleting the second return takes back only its own 8, so the purchase lines stand as they
    // did after the first.
    EXPECT_EQ(back(), (QStringList{"1:2/18/18", "2:1/50/50", "3:0/0/0"}));
    // No event loop runs in the test, so the closed window's pending deletion is carried out here.
    // Without it open() could find the old window. The pointer w is not used again until open()
    // has replaced it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
    ASSERT_TRUE(w);
    w->BtFirst->click();
    ASSERT_EQ(w->EditNo->text(), number);
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(db().scalar("select count(*) from GoodsInT").toInt(), 0);
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

TEST_F(BillInTWindowTest, ARedReversalBillCannotBeEditedCopiedOrDeleted)
{
    TFrmBillInT* w = open();
    header(w);
    enterLine(w, "G1", {{"Price", "9"}, {"Quantity", "1"}});
    w->BtSave->click();
    // The mark is set directly in the table. The window still holds the row it read earlier, so
    // the master query is reopened and shown again before the buttons can see the change.
    db().execute("update GoodsInT set isRed = 1");
    w->AdoqBillMast.close();
    w->AdoqBillMast.open();
    w->AdoqBillMast.first();
    w->ShowMaster();
    const struct {
        QPushButton* button;
        const char* message;
    } cases[] = {{w->BtEdit, "此单是红冲单,不能修改!"}, {w->BtCopy, "此单是红冲单,无法复制!"}, {w->BtDelete, "此单是红冲单,不能删除!"}};
    for (const auto& c : cases) {
        script.clear();
        script.answer(QMessageBox::Ok);
        c.button->click();
        // The exact list proves that the refusal is the only box: no button goes on to ask or save
        // anything after it.
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w->State, 0);
    }
    EXPECT_EQ(db().scalar("select count(*) from GoodsInT").toInt(), 1);
}

TEST_F(BillInTWindowTest, TheCostPromptAcceptsOnlyAPriceAboveZero)
{
    TFrmInputCostPrice d;
    d.EditGoods->setText("G3/垫片");
    const struct {
        const char* typed;
        bool confirmed;
    } cases[] = {{"0", false}, {"", false}, {"-1", false}, {"0.01", true}};
    for (const auto& c : cases) {
        script.clear();
        // Reset for each case, because the same dialog object is used throughout and an earlier
        // result could hide a failure.
        d.Confirmed = false;
        d.EditPrice->setText(c.typed);
        // An answer is queued only where a box is expected; the valid price must go through
        // without one.
        if (!c.confirmed) script.answer(QMessageBox::Ok);
        d.BtOkClick();
        EXPECT_EQ(d.Confirmed, c.confirmed) << c.typed;
        EXPECT_EQ(script.texts(), c.confirmed ? QStringList() : QStringList{QStringLiteral("成本价必须大于零！")}) << c.typed;
    }
    EXPECT_EQ(d.EnteredPrice, 0.01);
    // Esc closes it unconfirmed.
    script.dialog<TFrmInputCostPrice>([](TFrmInputCostPrice& p) {
        // A valid price is entered before Esc, so Confirmed stays false because of the key and not
        // because of the price.
        p.EditPrice->setText("3");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&p, &esc);
    });
    TFrmInputCostPrice shown;
    ui::DialogService::exec(&shown);
    EXPECT_FALSE(shown.Confirmed);
}

TEST_F(BillInTWindowTest, AGoodsItemWithoutStockAsksItsCostAndTheRowComesWithTheSave)
{
    // G3 has no stock, and without this setting the shortage itself would stand in the way before
    // the cost is asked.
    core::Session().AcctSettings.IfExcess = true;
    TFrmBillInT* w = open();
    header(w);
    enterLine(w, "G3", {{"Price", "2"}, {"Quantity", "3"}});
    script.dialog<TFrmInputCostPrice>([](TFrmInputCostPrice& p) {
        EXPECT_EQ(p.EditGoods->text(), QStringLiteral("G3/垫片"));
        EXPECT_EQ(p.EditStorage->text(), QStringLiteral("S1/一号仓"));
        // Turning the prompt down gives up the whole save: the window remains in entry and no
        // stock row for G3 appears.
        p.SetModalResult(QDialog::Rejected);
    });
    w->BtSave->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(db().scalar("select count(*) from GoodsStock where GoodsId = 'G3'").toInt(), 0);
    script.dialog<TFrmInputCostPrice>([](TFrmInputCostPrice& p) {
        p.EditPrice->setText("1.5");
        p.BtOkClick();
    });
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    // The new row starts from nothing, and a return sends goods out, so 3 returned leave -3.
    EXPECT_EQ(db().scalar("select Quantity from GoodsStock where GoodsId = 'G3'").toDouble(), -3);
}

TEST_F(BillInTWindowTest, TheFinderListsTheSuppliersBillsOfTheMonthAndSearchesByNumber)
{
    db().execute("insert into Client (Id, Name, IsSupplier) values ('K2', '南方建材', 1)");
    // The three bills separate the filters: two are from another supplier, one is from the
    // previous month. One carries 0325 in its own number and another in OriginalNo. None has
    // lines, so a search by goods cannot find them.
    db().execute("insert into GoodsIn (BillNo, Dates, Supplier, OriginalNo, TotalSum) values "
                 "('JH24032500001', '2024-03-12', 'K2', '', 10), ('JH24030500002', '2024-03-05', 'K2', 'P0325', 5), "
                 "('JH24022000001', '2024-02-20', 'K1', '', 7)");
    TFrmFindInBill f;
    f.SupplierId = "K1";
    f.SupplierName = QStringLiteral("华东五金");
    script.dialog<TFrmFindInBill>([](TFrmFindInBill& d) {
        EXPECT_EQ(d.AdoqBills.recordCount(), 1);
        EXPECT_EQ(d.EditObj->text(), QStringLiteral("华东五金"));
        // Text and tooltip are emptied together to lift the supplier filter. The three March bills
        // then appear, while the one from February stays outside the dates.
        d.EditObj->clear();
        d.EditObj->setToolTip(QString());
        d.bt_findClick();
        EXPECT_EQ(d.AdoqBills.recordCount(), 3);
        d.AdoqBills.first();
        EXPECT_EQ(d.AdoqBills.fieldByName("BillNo").asString(), "JH24032500001"); // newest number first
        d.ed_billno->setText("0325");
        d.bt_findClick();
        // 0325 matches JH24032500001 by its own number and JH24030500002 through P0325.
        EXPECT_EQ(d.AdoqBills.recordCount(), 2);
        d.Date1->setDate(QDate(2024, 2, 1));
        d.ed_billno->clear();
        // The range now reaches back to February, so only the goods filter can bring the list down
        // to the one bill that has a line with this name.
        d.EditGoods->setText(QStringLiteral("螺丝"));
        d.bt_findClick();
        EXPECT_EQ(d.AdoqBills.recordCount(), 1);
        d.AdoqBills.first();
        d.bt_okClick();
    });
    ui::DialogService::exec(&f);
    EXPECT_EQ(f.SelectedBillNo, test::SourceBill);
    EXPECT_EQ(f.SupplierId, "K1");
}

TEST_F(BillInTWindowTest, APurchaseItsReturnAndTheirDeletionLeaveEveryBalanceAsItWas)
{
    // The test makes its own purchase, so the supplied one is cleared first. That also leaves the
    // later queries on DetailGsIn with a single line to find.
    db().execute("delete from DetailGsIn");
    db().execute("delete from GoodsIn");
    // Stock, both ledgers, the payment bills and the balances (the purchase's price memory is
    // its own and stays).
    auto books = [this] {
        QStringList out;
        for (const char* sql : {"select GoodsId, StorageNo, Quantity, CostPrice, CostSum from GoodsStock order by GoodsId",
                                "select * from GsInOutDlt", "select * from FundGetPayDlt", "select * from GoodsPay",
                                "select * from DetailPay", "select Id, BalanceSum from AccountSet order by Id",
                                "select * from GoodsInT", "select * from DetailGsInT"}) {
            db::Statement st(db(), sql);
            while (st.step()) {
                QStringList cells;
                for (int i = 0; i < st.columnCount(); ++i) cells.append(st.value(i).toString());
                out.append(cells.join(u'|'));
            }
        }
        return out;
    };
    // Taken after the clearing and before the purchase, this is the state that both deletions must
    // restore.
    const QStringList start = books();
    bills::PurchaseBillRules purchase;
    purchase.Header.Dates = QDate(2024, 3, 15);
    purchase.Header.Supplier = "K1";
    purchase.Header.SupplierName = QStringLiteral("华东五金");
    purchase.Header.StorageNo = "S1";
    purchase.Header.FormType = QStringLiteral("发票");
    purchase.Header.AccountNo = "A";
    purchase.Header.PayText = "100";
    bills::BillStore store(db(), purchase);
    store.MasterTable = "GoodsIn";
    store.DetailTable = "DetailGsIn";
    auto purchaseLine = [](const char* goods, double qty, double price, const QVariant& id = QVariant()) {
        bills::BillRecord l = test::ReturnLine(goods, qty, price, 0, id);
        l.set("StorageNo", "S1");
        return l;
    };
    purchase.Header.TotalSum = 120;
    // 10 at 12 make the total of 120.
    ASSERT_EQ(store.Save("新单", {{purchaseLine("G1", 10, 12)}}), bills::BillStore::Result::Done);
    const QString bought = store.SavedNumber();

    TFrmBillInT* w = open();
    w->EditInno->setText(bought);
    takeOver(w, {4});
    header(w);
    w->EditAccount->setText("A");
    w->EditPay->setText("30");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // The purchase has just one line at this point, so the query needs no condition. After the
    // edit there are two and the Id is required.
    const qint64 source = db().scalar("select Id from DetailGsIn").toLongLong();
    EXPECT_EQ(db().scalar("select BackQty from DetailGsIn").toDouble(), 4);

    // The purchase bill is edited: its line keeps its Id, a new first line comes before it.
    purchase.Header.TotalSum = 150;
    // Passing the Id keeps the row the return points to, so its 4 returned units stay with it
    // although it moves to second place. The new line has no Id and is inserted. The total becomes
    // 3 * 10 + 10 * 12 = 150.
    ASSERT_EQ(store.Save(bought, {{purchaseLine("G1", 3, 10), purchaseLine("G1", 10, 12, source)}}),
              bills::BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select BackQty from DetailGsIn where Id = :i", {{":i", source}}).toDouble(), 4);
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // Absolute values are summed so that a surplus on one line cannot cancel a shortfall on the
    // other.
    EXPECT_EQ(db().scalar("select sum(abs(BackQty)) + sum(abs(BackSum)) + sum(abs(BCostsum)) from DetailGsIn").toDouble(), 0);
    // The return is deleted first, so the purchase no longer has anything returned against it when
    // its turn comes.
    ASSERT_EQ(store.Delete(bought), bills::BillStore::Result::Done);
    EXPECT_EQ(books(), start);
}

TEST_F(BillInTWindowTest, TheHelpButtonOpensTheReturnsPageAndThePrintNamesTheSuppliersAddressAndTelephone)
{
    db().execute("update Client set Addr = '上海市延安路8号', Tel = '021-5550123' where Id = 'K1'");
    TFrmBillInT* w = open();
    ASSERT_TRUE(w);
    // The script takes the request to open the help, so it is recorded as an External entry
    // instead of starting a viewer.
    script.external(true);
    w->BtHelp->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().kind, ui::ShownBox::External);
    EXPECT_TRUE(script.shown().first().text.endsWith("Velmotekkvd.chm#xchm:/jhthd.htm")) << script.shown().first().text.toStdString();

    header(w);
    enterLine(w, "G1", {{"Quantity", "1"}});
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // Closing and opening runs the print query again, now that the bill is saved.
    w->ADOqPrint.close();
    w->ADOqPrint.open();
    EXPECT_EQ(w->ADOqPrint.fieldByName("地址").asString(), QStringLiteral("上海市延安路8号"));
    EXPECT_EQ(w->ADOqPrint.fieldByName("电话").asString(), QStringLiteral("021-5550123"));
    EXPECT_EQ(w->ADOqPrint.fieldByName("供应商").asString(), QStringLiteral("华东五金"));
}

TEST_F(BillInTWindowTest, ARefundTypedAsNoNumberIsRefusedInsteadOfSavedAsNothing)
{
    TFrmBillInT* w = open();
    ASSERT_TRUE(w);
    header(w);
    enterLine(w, "G1", {{"Quantity", "1"}});
    w->EditAccount->setText("A");
    // The thousands separator makes this text no number. It must be neither read as 0 nor cut down
    // to 1, so the save stops before anything is written.
    w->EditPay->setText("1,000");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("请输入正确的数字!")}));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(db().scalar("select count(*) from GoodsInT").toInt(), 0);
    w->EditPay->setText("9");
    // Correcting the one field is enough: header and line survived the refusal, and the bill is
    // saved with the refund of 9.
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(db().scalar("select PaySum from GoodsInT").toDouble(), 9);
}
