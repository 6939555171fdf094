// The stock bill windows as the warehouse keeper uses them: opened from their main-menu items,
// lines entered through the grid's fields, saved and deleted; the type of the other issue, the
// stock warning of the quantity, the finished-product receipt at the cost typed, the cost price asked for goods without stock, the recipe loaded
// into a material issue and the amount total hidden without the right to see costs.

#include "bills/base/MyEdit.h"
#include "bills/preturn/InputCostPrice.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockMenu.h"
#include "stock/uBillMatIn.h"
#include "stock/uBillMatOut.h"
#include "stock/uBillMove.h"
#include "stock/uBillOtherIn.h"
#include "stock/uBillOtherOut.h"
#include "stock/uBillProdIn.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/stock/support/StockWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using stock::TFrmStockBill;

namespace {

// Each window is opened by its menu item name and worked through its fields and buttons, then the
// tables are read. header() comes before the lines, because a line takes its price and storage
// from the header storage. Answers and dialog handlers are queued in script before the click that
// opens the box. State tells the outcome: 1 is a new bill, 2 an edit, and 0 is reached when a save
// succeeds.
class StockBillWindowTest : public test::StockWindowFixture {
protected:
    void AddRows() override { test::PutStock(db(), "A1", "A", 10, 5, 50); }
    void TearDown() override
    {
        StockWindowFixture::TearDown();
        // The session outlives the window, so the flag cleared by the test of the cost right is
        // set back for the tests that follow.
        core::Session().ShowCostColumns = true;
    }
    TFrmStockBill* open(const char* item) { return openItem<TFrmStockBill>(item); }
    void header(TFrmStockBill* w)
    {
        w->EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
        w->CurStorageNo = "A";
        // A window without an in storage leaves this pointer null.
        if (w->EditStorageIn) w->EditStorageIn->SetCodeAndName("B", QStringLiteral("二号仓"));
        w->EditClerk->SetCodeAndName("Y1", QStringLiteral("王五"));
    }
    // Without a price the line keeps the one its goods brought.
    void enterLine(TFrmStockBill* w, const QString& code, const QString& quantity, const QString& price = QString())
    {
        typeLine(w->AdoqBillDlt, code, {{"Quantity", quantity}, {"Price", price}});
    }
};

} // namespace

TEST_F(StockBillWindowTest, EachMenuItemOpensItsWindowOnANewBill)
{
    const struct {
        const char* item;
        const char* className;
        const char* caption;
        bool recipe;
    } items[] = {
        {"NMove", "stock::TFrmBillMove", "调 拨 单", false},
        {"NOtherOut", "stock::TFrmBillOtherOut", "其他出仓单", false},
        {"NOtherIn", "stock::TFrmBillOtherIn", "其他入仓单", false},
        {"NMatOut", "stock::TFrmBillMatOut", "领料出仓单", true},
        {"NMatIn", "stock::TFrmBillMatIn", "退料入仓单", false},
        {"NProdIn", "stock::TFrmBillProdIn", "产品入仓单", false},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        TFrmStockBill* w = open(i.item);
        ASSERT_TRUE(w);
        // metaObject() names the actual class with its namespace, so a menu item that opened a
        // sibling window would fail here although the pointer type fits.
        EXPECT_STREQ(w->metaObject()->className(), i.className);
        EXPECT_EQ(w->State, 1);
        EXPECT_EQ(w->EditNo->text(), "新单");
        EXPECT_EQ(w->LbCaption->text(), i.caption);
        // isVisibleTo asks whether the button would show once its window does, so the result does
        // not depend on the window being on screen.
        EXPECT_EQ(w->BtOrder->isVisibleTo(w), i.recipe);
        if (i.recipe) EXPECT_EQ(w->BtOrder->text(), "调配料单(&O)");
        w->SetState(0);
        w->close();
    }
}

TEST_F(StockBillWindowTest, ATransferOfThreeLinesIsSavedWithTheHeaderStoragesAndItsDeleteGivesTheStockBack)
{
    test::PutStock(db(), "A2", "A", 10, 3, 30);
    const auto start = test::SnapshotTables(db());
    TFrmStockBill* w = open("NMove");
    ASSERT_TRUE(w);
    header(w);
    enterLine(w, "A1", "4");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 5); // the out storage's cost
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 20);
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("QtyUnit").asFloat(), 0.33); // 4 of 12 a box
    // The typed 3.5 replaces the cost of 3, and A2 enters B at it: 2 × 3.5 = 7. With 20 and 5 for
    // the A1 lines the bill total is 32.
    enterLine(w, "A2", "2", "3.5");
    enterLine(w, "A1", "1");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    // The number is made of the prefix for this kind of bill, the date as 240315 and a five-digit
    // sequence.
    EXPECT_EQ(no, "DB24031500001");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "5/5/25");
    EXPECT_EQ(test::StockText(db(), "A1", "B"), "5/5/25");
    EXPECT_EQ(test::StockText(db(), "A2", "B"), "2/3.5/7");
    EXPECT_EQ(test::formatted(db(), "select StorageNo1, StorageNo2, ItemIndex from DetailGsM order by ItemIndex", "%1%2%3",
                              {}, ","),
              "AB1,AB2,AB3");
    EXPECT_EQ(test::joined(db(), "select TotalSum, Clerk, isRk from GoodsMove"), "32/Y1/1");
    EXPECT_EQ(w->EditStorageIn->text(), QStringLiteral("二号仓"));
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());

    script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
    w->BtDelete->click();
    EXPECT_EQ(one("select count(*) from GoodsMove"), "0");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "0");
    auto after = test::SnapshotTables(db());
    // The stock table is left out of the comparison because a row opened by a posting can stay
    // behind with quantity 0 once the posting is undone. The stock of A1 in A is compared on its
    // own above.
    after.remove("GoodsStock");
    auto before = start;
    before.remove("GoodsStock");
    EXPECT_EQ(test::SnapshotDifference(before, after), "");
}

TEST_F(StockBillWindowTest, TheOtherIssueStoresItsTypeAndWarnsWhenTheQuantityExceedsTheStock)
{
    TFrmStockBill* w = open("NOtherOut");
    ASSERT_TRUE(w && w->EditType);
    EXPECT_EQ(w->EditType->currentText(), "报损");
    EXPECT_EQ(w->EditType->count(), 6);
    header(w);
    w->EditType->setCurrentIndex(3);
    enterLine(w, "A1", "11");
    script.answer(QMessageBox::Ok);
    // Called directly because enterLine works on the dataset and not on a grid cell. This warning
    // lets the line stand; it is the save that refuses the bill, with the same text.
    w->DBGrid1ColExit("Quantity");
    EXPECT_EQ(script.texts(), QStringList({"A1 库存数量不足!\n库存为:10,少了1"}));
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(script.texts(), QStringList({"A1 库存数量不足!\n库存为:10,少了1"}));
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("4");
    w->AdoqBillDlt.post();
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // The chosen text is stored, not its index 3.
    EXPECT_EQ(one("select TypeOut || BillNo from GoodsOtherOut"), "赠送QC24031500001");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "6/5/30");
    EXPECT_EQ(w->EditType->currentText(), "赠送");
}

TEST_F(StockBillWindowTest, AReceiptOfGoodsWithoutStockAsksTheirCostAndACancelSavesNothing)
{
    TFrmStockBill* w = open("NOtherIn");
    ASSERT_TRUE(w);
    header(w);
    enterLine(w, "A2", "2", "4");
    // The handler runs when the save opens the cost dialog. Rejecting the dialog stops the save
    // with the bill still in State 1, so the same line can be saved again below.
    script.dialog<bills::TFrmInputCostPrice>([](bills::TFrmInputCostPrice& d) {
        EXPECT_EQ(d.EditGoods->text(), QStringLiteral("A2/香蕉"));
        EXPECT_EQ(d.EditStorage->text(), QStringLiteral("A/一号仓"));
        d.SetModalResult(QDialog::Rejected);
    });
    w->BtSave->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "none");
    script.dialog<bills::TFrmInputCostPrice>([](bills::TFrmInputCostPrice& d) {
        d.EditPrice->setText("2.5");
        d.BtOkClick();
    });
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // Stock enters at the cost given in the dialog, 2 × 2.5 = 5. The typed price of 4 goes into
    // the line amount alone, 2 × 4 = 8.
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "2/2.5/5");
    EXPECT_EQ(test::joined(db(), "select CostPrice, CostSum, Sums from DetailOtherIn"), "2.5/5/8");
}

TEST_F(StockBillWindowTest, TheMaterialIssueLoadsARecipeScaledByItsProductAndTheBatch)
{
    db().execute("insert into GoodsMix (BillNo, ProcGoodsId, ProcQty) values ('PF24031500001', 'A2', 2)");
    db().execute("insert into DetailGsMix (BillNo, ItemIndex, GoodsId, Quantity, Sums) values "
                 "('PF24031500001', 1, 'A1', 5, 10), ('PF24031500001', 2, 'A2', 3, 5)");
    TFrmStockBill* w = open("NMatOut");
    ASSERT_TRUE(w);
    w->SetState(0);
    script.answer(QMessageBox::Ok);
    // The handler is called instead of clicking the button, since click() does nothing on a
    // disabled button and the refusal has to be reached in either case.
    w->BtOrderClick();
    EXPECT_EQ(script.texts(), QStringList({"请确认在新增或修改状态才可以使用此功能!"}));
    script.clear();

    w->BtAdd->click();
    header(w);
    script.dialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
        // Inside a lambda ASSERT leaves just the lambda, so on a failure the dialog is not
        // confirmed and the test itself runs on.
        ASSERT_EQ(d.AdoqMix.rowCount(), 1);
        d.EditBatch->setText("10");
        d.bt_okClick();
    });
    w->BtOrder->click();
    const QList<bills::BillRecord> lines = w->ScreenLines();
    ASSERT_EQ(lines.size(), 2);
    // The quantity is that of the recipe line × ProcQty × batch: 5 × 2 × 10 = 100, and 3 × 2 × 10
    // = 60 for the second line. The amount comes from the price on the new line, 100 × 5 = 500,
    // not from the 10 stored in the recipe.
    EXPECT_EQ(lines[0].number("Quantity"), 100);
    EXPECT_EQ(lines[0].number("Price"), 5); // the cost at the header storage
    EXPECT_EQ(lines[0].number("Sums"), 500);
    EXPECT_EQ(lines[1].number("Quantity"), 60);
    EXPECT_EQ(lines[1].number("Price"), 3); // no stock: the purchase price
    EXPECT_EQ(lines[1].text("StorageNo"), "A");
}

TEST_F(StockBillWindowTest, AFinishedProductReceiptEntersAtTheCostTypedAndItsEditAndDeleteUndoIt)
{
    TFrmStockBill* w = open("NProdIn");
    ASSERT_TRUE(w);
    header(w);
    enterLine(w, "A1", "10");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 5); // the cost at the header storage
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "A");
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Price").setText("10");
    w->AdoqBillDlt.post();
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 100);
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    EXPECT_EQ(no, "CR24031500001");
    // The typed cost enters the average: 50 + 100 = 150 over 20 gives 7.5.
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "20/7.5/150");
    EXPECT_EQ(test::formatted(db(), "select OpType, InQty, Inprice, InCostSum from GsInOutDlt", "%1 %2/%3/%4"),
              "产品入仓 10/10/100");
    EXPECT_EQ(test::joined(db(), "select TotalSum, Clerk, IsRk from GoodsProdIn"), "100/Y1/1");

    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "20/7.5/150");
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "1");

    // The goods have left meanwhile: taking the receipt back would leave negative stock.
    db().execute("update GoodsStock set Quantity = 5");
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // The refusal comes before the question whether to delete, so there is one text and one answer
    // is enough. Taking back 10 with 5 left is short by 5.
    EXPECT_EQ(script.texts(), QStringList({"A1 库存数量不足,不能删除!\n库存为:5,少了5"}));
    EXPECT_EQ(one("select count(*) from GoodsProdIn"), "1");
    // The quantity alone was changed by hand, so putting back 20 makes the row 20 with an amount
    // of 150 again, and the delete can return it to 10 at 5.
    db().execute("update GoodsStock set Quantity = 20");
    script.clear();
    script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
    w->BtDelete->click();
    EXPECT_EQ(one("select count(*) from GoodsProdIn"), "0");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "0");
}

TEST_F(StockBillWindowTest, WithoutTheRightToSeeCostsTheAmountTotalIsHidden)
{
    // Set before the window is opened, so the window is built with the right already missing.
    core::Session().ShowCostColumns = false;
    TFrmStockBill* w = open("NMatIn");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Edit2->isVisibleTo(w));
    EXPECT_FALSE(w->LbAmountTotal->isVisibleTo(w));
    // Edit1 does not depend on the right and stays visible.
    EXPECT_TRUE(w->Edit1->isVisibleTo(w));
}
