// The purchase and sales order windows as the clerk uses them: opened from the main menu, lines
// entered through the grid's fields with their default prices and arithmetic, money on the order,
// the stock caption, copying, the read-only opening of the browsers, and the conversions of a
// stored order into a purchase bill, a sales bill or a purchase order.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "bills/base/ReadOnlyOpening.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "sales/SalesMenu.h"
#include "sales/orders/uOrderIn.h"
#include "sales/orders/uOrderOut.h"
#include "sales/uBillOut.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using sales::TFrmOrderBase;
using sales::TFrmOrderIn;
using sales::TFrmOrderOut;

namespace {

// Tests drive real windows inside a real main window: menu items are triggered, grid fields are
// typed into and buttons are clicked. Results are read from the window and from the tables.
// Message boxes are answered by the script, whose answer must be queued before the click that
// raises the box.
class OrderWindowTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSalesData(db());
        db().execute("insert into Client (Id, Name, IsSupplier, SelInPrice, InPricexs) values "
                     "('S1', '供应商甲', 1, '上次进货价', 80)");
        db().execute("insert into AccountSet (Id, BalanceSum) values ('A', 1000), ('B', 1000)");
        // With no tax a line's amount is plainly quantity times price; the arithmetic test sets
        // its own rate.
        core::Session().AcctSettings.TaxRate = 0;
        main.MarkSessionStarted();
        main.show();
        sales::WireMainWindow(main);
    }
    void TearDown() override
    {
        // A test may end with a window still on a new bill (State 1) or an edit (State 2). Each is
        // put into State 0, the state after a save, before all of them are closed.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<bills::TMDIBaseBill*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
    }
    // Returns the first open window of the type, or null when there is none. After a conversion
    // this may still be the closing window until settle() has run.
    template <typename T> T* find()
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<T*>(sub->widget())) return w;
        return nullptr;
    }
    template <typename T> T* open(const char* item)
    {
        main.Item(item)->trigger();
        return find<T>();
    }
    // The partner's code is typed as its name too. A test that later sees the real name therefore
    // knows that it was looked up and not just kept from here.
    void header(TFrmOrderBase* w, const QString& partner)
    {
        w->EditPartner->SetCodeAndName(partner, partner);
        w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("王五"));
        w->EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
        // The lines take their storage from this value: enterLine() never types one, and the price
        // test expects "A" on the line.
        w->CurStorageNo = "A";
    }
    // The goods code goes in first because it brings the default price. A price given here is
    // typed last and replaces that default; left empty, the default stays and can be checked.
    void enterLine(TFrmOrderBase* w, const QString& code, const QString& quantity, const QString& price = QString())
    {
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText(code);
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Quantity").setText(quantity);
        if (!price.isEmpty()) w->AdoqBillDlt.fieldByName("Price").setText(price);
        w->AdoqBillDlt.post();
    }
    // A conversion closes the order window: let it go before the next window is looked for.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The last stored bill of a window the menu has just opened on a new one.
    template <typename T> T* reopenOnLast(const char* item)
    {
        // Without this the search in open() could return the window that is already on its way
        // out.
        settle();
        T* w = open<T>(item);
        // The menu opens the window on a new bill, which has to be given up before moving to a
        // stored one. The window itself stays open, as the next call on the same pointer shows.
        w->BtClose->click();
        w->BtLastClick();
        return w;
    }
    double field(TFrmOrderBase* w, const char* name) { return w->AdoqBillDlt.fieldByName(name).asFloat(); }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    // A purchase order saved through its window with lines (goods, ordered) on S1.
    QString savedPurchaseOrder(const QList<std::pair<const char*, const char*>>& lines)
    {
        auto* w = open<TFrmOrderIn>("NInOrder");
        header(w, "S1");
        for (const auto& [goods, qty] : lines) enterLine(w, goods, qty, "10");
        w->BtSave->click();
        // State 0 means that the save went through. In any other state the result is empty, and
        // the caller's check stops the test.
        return w->State == 0 ? w->EditNo->text() : QString();
    }

    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

// Quantity 2 at 10 with 17 % tax. Tax outside the price: 20 * 1.17 = 23.40, of it 3.40 tax. Tax
// inside the price: the amount stays 20 and the tax is 20 * 0.17 / 1.17 = 2.91. Rebate 0.9: 18 *
// 1.17 = 21.06 with 3.06 tax. A rebate of 0 counts as no rebate, not as an amount of nothing.
TEST_F(OrderWindowTest, TheLineArithmeticFollowsTheTaxModeTheRebateAndATypedAmount)
{
    core::Session().AcctSettings.TaxRate = 0.17;
    const struct {
        const char* name;
        bool taxInPrice;
        const char* rebate;
        double sums, taxSums;
    } cases[] = {{"without tax", false, "0", 23.40, 3.40},
                 {"with tax", true, "0", 20.00, 2.91},
                 {"rebate 0.9", false, "0.9", 21.06, 3.06}};
    auto* w = open<TFrmOrderIn>("NInOrder");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 1);
    header(w, "S1");
    for (const auto& c : cases) {
        core::Session().AcctSettings.IfTaxPrice = c.taxInPrice;
        enterLine(w, "A1", "2", "10");
        // The rebate is typed into a line that is already posted, so its amount and tax must be
        // worked out again.
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Rebate").setText(c.rebate);
        w->AdoqBillDlt.post();
        EXPECT_DOUBLE_EQ(field(w, "Sums"), c.sums) << c.name;
        EXPECT_DOUBLE_EQ(field(w, "TaxSums"), c.taxSums) << c.name;
    }
    // The amount typed sets the price; the tax follows only at the next entry.
    core::Session().AcctSettings.IfTaxPrice = false;
    w->AdoqBillDlt.edit();
    // Price 7 first moves the line away from its old values: the tax becomes 2 * 7 * 0.9 * 0.17 =
    // 2.14. The amount 21.06 then gives the price back as 21.06 / 1.17 / 0.9 / 2 = 10, while the
    // tax keeps the 2.14 of price 7.
    w->AdoqBillDlt.fieldByName("Price").setText("7");
    w->AdoqBillDlt.fieldByName("Sums").setText("21.06");
    w->AdoqBillDlt.post();
    EXPECT_DOUBLE_EQ(field(w, "Price"), 10);
    EXPECT_DOUBLE_EQ(field(w, "TaxSums"), 2.14);
    w->AdoqBillDlt.edit();
    // The quantity does not change, but entering it recalculates the line, and the tax catches up
    // with price 10.
    w->AdoqBillDlt.fieldByName("Quantity").setText("2");
    w->AdoqBillDlt.post();
    EXPECT_DOUBLE_EQ(field(w, "TaxSums"), 3.06);
}

TEST_F(OrderWindowTest, DefaultPricesFollowTheSupplierRuleAndTheClientRule)
{
    auto* in = open<TFrmOrderIn>("NInOrder");
    header(in, "S1");
    enterLine(in, "A1", "1");
    // "上次进货价" without a SupplierPrice row: InPrice 5 at 80 %.
    EXPECT_DOUBLE_EQ(field(in, "Price"), 4);
    EXPECT_EQ(in->AdoqBillDlt.fieldByName("StorageNo").asString(), "A");
    // The client's rule is set before the window's line is entered, because the default price is
    // taken when the goods code goes in.
    db().execute("update Client set SelPrice = '上次销售价', OutPricexs = 50 where Id = 'C1'");
    auto* out = open<TFrmOrderOut>("NOutOrder");
    header(out, "C1");
    enterLine(out, "A1", "1");
    EXPECT_DOUBLE_EQ(field(out, "Price"), 15); // SinglePrice 30 at 50 %
}

// The line is on storage A, which holds 5, and storage B holds 3. A caption of 8 therefore shows
// that the line's own storage does not limit the sum.
TEST_F(OrderWindowTest, TheStockCaptionSumsEveryStorage)
{
    db().execute("update GoodsStock set Quantity = 5 where GoodsId = 'A1'");
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity) values ('A1', 'B', 3)");
    for (const char* item : {"NInOrder", "NOutOrder"}) {
        main.Item(item)->trigger();
        // The two passes open different window types, so the window is taken as the active one and
        // handled through the common base.
        auto* w = dynamic_cast<TFrmOrderBase*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(w) << item;
        header(w, "C1");
        enterLine(w, "A1", "1", "1");
        // The popup handler is called directly; it works on the current line, which is why a line
        // is entered first.
        w->PopupMenu4Popup();
        EXPECT_EQ(w->LineEntry->NStock->text(), QStringLiteral("库存数量:8")) << item;
    }
}

TEST_F(OrderWindowTest, ASalesOrderWithAnAdvanceIsSavedCopiedWithANewReceiptAndOpenedReadOnly)
{
    auto* w = open<TFrmOrderOut>("NOutOrder");
    ASSERT_TRUE(w);
    header(w, "C1");
    w->EditPlace->setText(QStringLiteral("南京路8号"));
    enterLine(w, "A1", "3", "10");
    w->EditAccount->setText("A");
    // Takes the whole order as the advance: 3 * 10 = 30.
    w->BtAllPay->click();
    EXPECT_EQ(w->EditPay->text(), "30");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    EXPECT_EQ(no, "XD24031500001");
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo, GivePlace from GoodsOutOrder"),
              QStringLiteral("30/A/南京路8号"));
    EXPECT_EQ(test::Balance(db(), "A"), 1030);
    // An order books money but moves no goods: there is no stock movement and A1 keeps its
    // quantity of 10.
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "0");
    EXPECT_EQ(test::StockQty(db(), "A1"), 10);

    // Copying: a new order, nothing delivered, its own receipt.
    db().execute("update DetailOutOrder set BeQuantity = 2");
    // Loads the order again so that the window holds the delivered quantity of 2 when it is
    // copied.
    w->BtLastClick();
    w->BtCopy->click();
    EXPECT_EQ(w->EditNo->text(), QStringLiteral("新单"));
    EXPECT_EQ(field(w, "BeQuantity"), 0);
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(one("select count(distinct FundBillNo) from GoodsGet"), "2");
    EXPECT_EQ(test::joined(db(), "select BeQuantity from DetailOutOrder order by BillNo", {}, "/", ","), "2,0");
    // The copy brings its own advance of 30, so the account holds 1000 + 30 + 30.
    EXPECT_EQ(test::Balance(db(), "A"), 1060);

    // The browsers open a stored order read-only.
    bills::OpenReadOnly(*w, no);
    EXPECT_EQ(w->EditNo->text(), no);
    // header() typed C1 as the name, so this text cannot be left over from the entry.
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户甲"));
    EXPECT_EQ(w->EditPay->text(), "30");
    EXPECT_EQ(w->EditStorage->text(), QStringLiteral("一号仓"));
    for (QPushButton* b : {w->BtAdd, w->BtEdit, w->BtDelete, w->BtClose}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->BtPrint->isEnabled());
    EXPECT_FALSE(w->Panel1->isEnabled());
}

// Each save is stopped by one check, then that cause is removed so the next check is reached:
// partner, account for the money, quantity, closed month. The steps build on each other and cannot
// be reordered freely.
TEST_F(OrderWindowTest, TheChecksStopASaveWithTheirMessages)
{
    auto* w = open<TFrmOrderIn>("NInOrder");
    enterLine(w, "A1", "1", "1");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请输入供应商,否则不能保存!"));
    header(w, "S1");
    // With this setting on, an order that carries money must name an account; the 5 typed next is
    // what makes the check apply.
    core::Session().AcctSettings.isselacct = true;
    w->EditPay->setText("5");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请先选择付款帐号,否则不能保存!"));
    w->EditAccount->setText("A");
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("0");
    w->AdoqBillDlt.post();
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("A1数量为零,不能存盘!"));
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("1");
    w->AdoqBillDlt.post();
    // An order with money dated in a closed month.
    db().execute("insert into Monstat (Years, Months) values (2024, 2)");
    w->DateTime->setDate(QDate(2024, 2, 10));
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(one("select count(*) from GoodsInOrder"), "0");
    // The date stays in the closed month. Taking the money off is enough for the save to pass.
    w->EditPay->clear();
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(one("select count(*) from GoodsInOrder"), "1");
}

// Ordered 10, 5 and 8 with 0, 5 and 3 delivered leaves 10, 0 and 5 open. The bill gets the lines
// for A1 and S9, and its save raises the delivered quantities to 10, 5 and 8. Deleting the bill
// returns them to 0, 5 and 3.
TEST_F(OrderWindowTest, APurchaseOrderBecomesAPurchaseBillForItsOpenPartsWhoseSaveBooksTheDeliveries)
{
    const QString no = savedPurchaseOrder({{"A1", "10"}, {"A2", "5"}, {"S9", "8"}});
    ASSERT_FALSE(no.isEmpty());
    db().execute("update DetailInOrder set BeQuantity = case GoodsId when 'A2' then 5 when 'S9' then 3 else 0 end");
    auto* order = find<TFrmOrderIn>();
    order->BtLastClick();
    order->BtToIn->click();
    // The old window has to be gone before the search, or the check that it closed would still
    // find it.
    settle();
    EXPECT_FALSE(find<TFrmOrderIn>()); // the order window closed
    auto* bill = find<bills::TFrmBillIn>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->State, 1);
    EXPECT_EQ(bill->EditSupplier->Hint, "S1");
    EXPECT_EQ(bill->EditSupplier->text(), QStringLiteral("供应商甲"));
    EXPECT_EQ(bill->EditOperationer->text(), QStringLiteral("王五"));
    EXPECT_EQ(bill->EditStorage->Hint, "A");
    ASSERT_EQ(bill->AdoqBillDlt.rowCount(), 2);
    const struct {
        const char* goods;
        double quantity;
    } expected[] = {{"A1", 10}, {"S9", 5}};
    for (int row = 0; row < 2; ++row) {
        bill->AdoqBillDlt.moveToRow(row);
        EXPECT_EQ(bill->AdoqBillDlt.fieldByName("GoodsId").asString(), expected[row].goods) << row;
        EXPECT_EQ(bill->AdoqBillDlt.fieldByName("Quantity").asFloat(), expected[row].quantity) << row;
        // The order's number on every line ties the bill to the order whose delivered quantities
        // change with its save and delete.
        EXPECT_EQ(bill->AdoqBillDlt.fieldByName("OrderNo").asString(), no) << row;
        EXPECT_EQ(bill->AdoqBillDlt.fieldByName("Sums").asFloat(), expected[row].quantity * 10) << row;
    }
    EXPECT_EQ(one("select count(*) from GoodsIn"), "0"); // the conversion wrote nothing
    bill->BtSave->click();
    ASSERT_EQ(bill->State, 0);
    EXPECT_EQ(test::joined(db(), "select BeQuantity from DetailInOrder order by ItemIndex", {}, "/", ","),
              "10,5,8");

    // Converting again: every line delivered, the header alone.
    bill->BtLastClick();
    const QString billNo = bill->EditNo->text();
    order = reopenOnLast<TFrmOrderIn>("NInOrder");
    order->BtToIn->click();
    // The second conversion uses the purchase bill window that is still open, so the pointer from
    // before remains the one to check.
    EXPECT_EQ(bill->State, 1);
    EXPECT_EQ(bill->EditSupplier->Hint, "S1");
    EXPECT_TRUE(bill->ScreenLines().isEmpty());

    // Deleting the purchase bill takes the deliveries off again.
    bill->BtClose->click();
    bill->BtLastClick();
    ASSERT_EQ(bill->EditNo->text(), billNo);
    script.answer(QMessageBox::Ok);
    bill->BtDelete->click();
    EXPECT_EQ(test::joined(db(), "select BeQuantity from DetailInOrder order by ItemIndex", {}, "/", ","),
              "0,5,3");
}

TEST_F(OrderWindowTest, ASalesOrderBecomesASalesBillWithItsDeliveryPlaceOrAPurchaseOrderAtItsSalesPrices)
{
    auto* w = open<TFrmOrderOut>("NOutOrder");
    header(w, "C1");
    w->EditPlace->setText(QStringLiteral("南京路8号"));
    enterLine(w, "A1", "4", "30");
    enterLine(w, "A2", "2", "12");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    // A1 has 4 ordered and 1 delivered, A2 is fully delivered. The order is not loaded again
    // before the conversion, so the 3 expected on the bill must come from the tables and not from
    // the grid.
    db().execute("update DetailOutOrder set BeQuantity = 1 where GoodsId = 'A1'");
    db().execute("update DetailOutOrder set BeQuantity = 2 where GoodsId = 'A2'");

    w->BtToSale->click();
    auto* bill = find<sales::TFrmBillOut>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->State, 1);
    EXPECT_EQ(bill->EditClient->Hint, "C1");
    EXPECT_EQ(bill->EditDeliAddr->text(), QStringLiteral("南京路8号"));
    ASSERT_EQ(bill->AdoqBillDlt.rowCount(), 1);
    EXPECT_EQ(bill->AdoqBillDlt.fieldByName("Quantity").asFloat(), 3);
    EXPECT_EQ(bill->AdoqBillDlt.fieldByName("Sums").asFloat(), 90);
    EXPECT_EQ(bill->AdoqBillDlt.fieldByName("OrderNo").asString(), no);
    EXPECT_EQ(bill->AdoqBillDlt.fieldByName("Unit1").asString(), QStringLiteral("箱"));
    // The sales bill is left unsaved on purpose: saving it would book deliveries and change what
    // the second conversion below finds.
    bill->SetState(0);

    w = reopenOnLast<TFrmOrderOut>("NOutOrder");
    ASSERT_EQ(w->EditNo->text(), no);
    // Unlike the sales bill, the purchase order also receives the fully delivered line, with
    // quantity 0. The prices are those of the sale, and the supplier stays empty because the sales
    // order knows only its client.
    w->BtToInOrder->click();
    auto* order = find<TFrmOrderIn>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->State, 1);
    EXPECT_TRUE(order->EditSupplier->Hint.isEmpty());
    ASSERT_EQ(order->AdoqBillDlt.rowCount(), 2);
    order->AdoqBillDlt.first();
    EXPECT_EQ(order->AdoqBillDlt.fieldByName("Price").asFloat(), 30);
    EXPECT_EQ(order->AdoqBillDlt.fieldByName("Quantity").asFloat(), 3);
    order->AdoqBillDlt.last();
    EXPECT_EQ(order->AdoqBillDlt.fieldByName("Quantity").asFloat(), 0);
    order->EditSupplier->SetCodeAndName("S1", QStringLiteral("供应商甲"));
    // The line with quantity 0 stops the save until the clerk deals with it, so nothing reaches
    // the tables.
    script.answer(QMessageBox::Ok);
    order->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("A2数量为零,不能存盘!"));
    EXPECT_EQ(one("select count(*) from GoodsInOrder"), "0");
}

TEST_F(OrderWindowTest, AConversionWithoutTheAddRightOrOfAnUnsavedOrderChangesNothing)
{
    auto* w = open<TFrmOrderOut>("NOutOrder");
    header(w, "C1");
    enterLine(w, "A1", "1", "1");
    script.answer(QMessageBox::Ok);
    w->BtToSale->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("单号不存在,请先保存!"));
    EXPECT_EQ(w->State, 1);
    EXPECT_FALSE(find<sales::TFrmBillOut>());
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);

    db().execute("update UserModule set RAdd = 'ㄨ' where ModuleId = 'FrmBillOut'");
    // Taken after the right has been changed, so that this change does not count as a difference.
    const auto before = test::SnapshotTables(db());
    script.answer(QMessageBox::Ok);
    w->BtToSale->click();
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    EXPECT_FALSE(find<sales::TFrmBillOut>());
    // A conversion that goes through closes the order window; a refused one must leave the same
    // window in place.
    EXPECT_EQ(find<TFrmOrderOut>(), w); // the order stays open
}

TEST_F(OrderWindowTest, AFailureAtAnyStepOfTheWindowsSaveAndDeleteLeavesNoTrace)
{
    auto* w = open<TFrmOrderOut>("NOutOrder");
    header(w, "C1");
    enterLine(w, "A1", "2", "10");
    w->EditAccount->setText("A");
    w->EditPay->setText("20");
    // The button can be clicked again after each failure because the window keeps its entries and
    // stays out of State 0 until a save succeeds.
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "save", [&] {
            w->BtSave->click();
            return w->State == 0;
        },
        "存盘失败！", 4);
    w->BtLastClick();
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "delete", [&] {
            // The answer is queued inside the action because every attempt at the delete asks
            // again.
            script.answer(QMessageBox::Ok);
            w->BtDelete->click();
            // A click returns no result, so success is read from the table.
            return db().scalar("select count(*) from GoodsOutOrder").toInt() == 0;
        },
        "删除出错！", 4);
    EXPECT_EQ(test::Balance(db(), "A"), 1000);
}

// Snapshots are compared at two levels: around the bill made from the order, and around the
// order's whole life. A row or value left behind in any compared table shows up without being
// named here.
TEST_F(OrderWindowTest, SavingEditingConvertingAndDeletingAnOrderBringsEveryTableBack)
{
    const struct {
        const char* item;
        const char* partner;
        // Converts the order shown into a new bill, saves it and returns its window.
        std::function<bills::TMDIBaseBill*(TFrmOrderBase*)> convert;
    } cases[] = {{"NInOrder", "S1",
                  [this](TFrmOrderBase* w) -> bills::TMDIBaseBill* {
                      // The conversion button belongs to the concrete window and not to the common
                      // base, hence the cast. The same item name in the table selects the matching
                      // window type.
                      static_cast<TFrmOrderIn*>(w)->BtToIn->click();
                      settle();
                      return find<bills::TFrmBillIn>();
                  }},
                 {"NOutOrder", "C1", [this](TFrmOrderBase* w) -> bills::TMDIBaseBill* {
                      static_cast<TFrmOrderOut*>(w)->BtToSale->click();
                      settle();
                      return find<sales::TFrmBillOut>();
                  }}};
    // The bill's save remembers its prices (and a delete keeps them); the stock itself is checked apart.
    auto withoutPriceMemory = [this] {
        auto tables = test::SnapshotTables(db());
        for (const char* t : {"Goods", "GoodsStock", "SupplierPrice", "ClientPrice"}) tables.remove(t);
        return tables;
    };
    for (const auto& c : cases) {
        const auto start = withoutPriceMemory();
        main.Item(c.item)->trigger();
        auto* w = dynamic_cast<TFrmOrderBase*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(w) << c.item;
        header(w, c.partner);
        enterLine(w, "A1", "4", "10");
        w->EditAccount->setText("A");
        w->EditPay->setText("30");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << c.item;
        const QString no = w->EditNo->text();

        // An edit: another quantity, the money moved to another account.
        w->BtEdit->click();
        ASSERT_EQ(w->State, 2) << c.item;
        w->AdoqBillDlt.first();
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Quantity").setText("6");
        w->AdoqBillDlt.post();
        w->EditAccount->setText("B");
        w->EditPay->setText("25");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << c.item;
        EXPECT_EQ(test::Balance(db(), "A"), 1000) << c.item;
        // The direction depends on the side: the purchase order pays 25 out of B, leaving 975, and
        // the sales order brings it to 1025. The check covers both.
        EXPECT_NE(test::Balance(db(), "B"), 1000) << c.item;

        // A bill made from it, saved and deleted, leaves the order as it stood.
        const auto ordered = withoutPriceMemory();
        bills::TMDIBaseBill* bill = c.convert(w);
        ASSERT_TRUE(bill) << c.item;
        bill->BtSave->click();
        ASSERT_EQ(bill->State, 0) << c.item;
        // Adds up both order tables so that one query serves both cases; the order of this pass is
        // the one with deliveries. All 6 ordered pieces are open, so the bill delivers 6.
        EXPECT_EQ(db().scalar("select (select ifnull(sum(BeQuantity), 0) from DetailInOrder) + "
                              "(select ifnull(sum(BeQuantity), 0) from DetailOutOrder)")
                      .toDouble(),
                  6)
            << c.item;
        bill->BtLastClick();
        script.answer(QMessageBox::Ok);
        bill->BtDelete->click();
        EXPECT_EQ(test::SnapshotDifference(ordered, withoutPriceMemory()), "") << c.item;
        // Goods and stock are left out of the snapshots, so the quantity is checked here: the bill
        // moved 6 pieces and its delete moved them back to 10.
        EXPECT_EQ(test::StockQty(db(), "A1"), 10) << c.item;
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList()) << c.item;
        bill->SetState(0);
        bill->BtClose->click();

        // The order's delete takes its money, ledger row and balance back.
        settle();
        main.Item(c.item)->trigger();
        w = dynamic_cast<TFrmOrderBase*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(w) << c.item;
        w->BtClose->click();
        w->BtLastClick();
        ASSERT_EQ(w->EditNo->text(), no) << c.item;
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(test::SnapshotDifference(start, withoutPriceMemory()), "") << c.item;
        // Leaves no window behind, so that the next pass gets its own as the active one.
        w->BtClose->click();
        settle();
    }
}

// The same order of checks as on the purchase side, with the client and the receiving account in
// the messages. Here the text "0" passes as no money, where the purchase test empties the field.
TEST_F(OrderWindowTest, TheSalesOrdersChecksAskForTheClientAndTheReceivingAccount)
{
    auto* w = open<TFrmOrderOut>("NOutOrder");
    ASSERT_TRUE(w);
    enterLine(w, "A1", "1", "20");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请输入客户,否则不能保存!"));
    header(w, "C1");
    core::Session().AcctSettings.isselacct = true;
    w->EditPay->setText("5");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请先选择收款帐号,否则不能保存!"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(one("select count(*) from GoodsOutOrder"), "0");
    // An advance of nothing needs no account.
    w->EditPay->setText("0");
    w->BtSave->click();
    core::Session().AcctSettings.isselacct = false;
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(one("select count(*) from GoodsOutOrder"), "1");
}
