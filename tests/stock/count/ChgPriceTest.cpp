// The cost-price adjustment as the clerk (and the start-up alert) uses it: a new cost price for
// the whole stock or part of it, the ledger row of the revaluation, the delete that restores the
// former cost, the same with postings waiting for the audit, the refusal of a quantity above the
// stock, and a failure anywhere leaving no trace.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DialogService.h"
#include "stock/StockMenu.h"
#include "stock/count/uBillChgPrice.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/stock/support/StockWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using stock::TFrmBillChgPrice;

namespace {

// The tests drive the real window through its menu item, its fields and its buttons, and then read
// stock, ledger and bill from the database. The script answers the message boxes, and an answer
// has to be queued before the click that opens the box.
class ChgPriceTest : public test::StockWindowFixture {
protected:
    // Gives every test the same start: 10 pieces of A1 in storage A at 5, worth 50.
    void AddRows() override { test::PutStock(db(), "A1", "A", 10, 5, 50); }
    void TearDown() override
    {
        StockWindowFixture::TearDown();
        // The audit setting lives in the session, outside the window, so it is put back even when
        // a test stopped halfway.
        core::Session().AcctSettings.Ischeck = false;
    }
    // Opens the window from the menu and fills in storage and clerk. It returns null when the
    // window did not open, and the tests assert on that before they use it.
    TFrmBillChgPrice* open()
    {
        auto* w = openItem<TFrmBillChgPrice>("NChgPrice");
        if (w) {
            w->EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
            // The window keeps the current storage beside the edit box, so setting the box from
            // code is matched here.
            w->CurStorageNo = "A";
            w->EditClerk->SetCodeAndName("Y1", QStringLiteral("王五"));
        }
        return w;
    }
    // An empty quantity leaves the stock quantity the line starts with.
    void enterLine(TFrmBillChgPrice* w, const QString& code, const QString& quantity, const QString& price)
    {
        typeLine(w->AdoqBillDlt, code, {{"Quantity", quantity}, {"Price", price}});
    }
};

} // namespace

TEST_F(ChgPriceTest, ALineRevaluesTheWholeStockOrPartOfItAndItsDeleteRestoresTheFormerCost)
{
    // Price1 is the former cost, Price the new one, and the line's CostSum is the change in value:
    // (6 - 5) x 10 = 10 for the whole stock, (6 - 5) x 4 = 4 for a part. The part leaves 50 + 4 =
    // 54 over 10 pieces, so 5.4 each. The ledger row has no quantity and no price, just the change
    // and the line's sum, and its text differs between a whole and a partial revaluation.
    const struct Case {
        const char* name;
        const char* quantity; // empty: the stock quantity the line starts with
        const char* price;
        const char* line;     // Quantity/Price1/Price/Sums/CostPrice/CostSum
        const char* stock;
        const char* ledger;
    } cases[] = {
        {"the whole stock at 6", "", "6", "10/5/6/60/5/10", "10/6/60", "成本调价 0/0/10/60 调整【苹果】 仓库:一号仓"},
        {"4 of 10 at 6", "4", "6", "4/5/6/24/5/4", "10/5.4/54", "成本调价 0/0/4/24 成本调价【苹果】 仓库:一号仓"},
        {"the whole stock at 4", "", "4", "10/5/4/40/5/-10", "10/4/40", "成本调价 0/0/-10/40 调整【苹果】 仓库:一号仓"},
    };
    // Both settings run through the same expectations: unlike the bills that wait for the audit,
    // this one changes the stock at its save either way.
    for (bool ischeck : {false, true}) {
        core::Session().AcctSettings.Ischeck = ischeck;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ischeck ? " with the audit" : ""));
            TFrmBillChgPrice* w = open();
            ASSERT_TRUE(w);
            enterLine(w, "A1", c.quantity, c.price);
            w->BtSave->click();
            // State 0 means the bill was stored; after a refused save it stays at 1.
            ASSERT_EQ(w->State, 0);
            EXPECT_EQ(test::joined(db(), "select Quantity, Price1, Price, Sums, CostPrice, CostSum from DetailChgPrice"),
                      c.line);
            EXPECT_EQ(test::StockText(db(), "A1", "A"), c.stock);
            EXPECT_EQ(test::formatted(db(), "select OpType, InQty, Inprice, InCostSum, InSum, Brief from GsInOutDlt",
                                      "%1 %2/%3/%4/%5 %6"),
                      c.ledger);
            EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
            script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
            w->BtDelete->click();
            // The two counts are joined as text, so "00" says that both the bill and its ledger
            // row are gone.
            EXPECT_EQ(one("select count(*) from GoodsChgPrice") + one("select count(*) from GsInOutDlt"), "00");
            EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
            // The next case must open a fresh window, not meet the one still showing the deleted
            // bill.
            main.MdiArea->closeAllSubWindows();
        }
    }
}

TEST_F(ChgPriceTest, AWholeAndAPartialRevaluationSavedAndDeletedLeaveEveryTableAsItWas)
{
    test::PutStock(db(), "A2", "A", 4, 3, 12);
    for (bool ischeck : {false, true}) {
        SCOPED_TRACE(ischeck ? "with the audit" : "without the audit");
        core::Session().AcctSettings.Ischeck = ischeck;
        // The snapshot is taken before the window opens, so anything the window itself left behind
        // would count as a difference too.
        const auto start = test::SnapshotTables(db());
        TFrmBillChgPrice* w = open();
        ASSERT_TRUE(w);
        enterLine(w, "A1", "", "6");
        // Two of the four pieces go from 3 to 4, adding 2 to the sum of 12: 14 over 4 pieces is
        // 3.5.
        enterLine(w, "A2", "2", "4");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0);
        EXPECT_EQ(test::StockText(db(), "A1", "A") + " " + test::StockText(db(), "A2", "A"), "10/6/60 4/3.5/14");
        script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
        w->BtDelete->click();
        // Whole tables are compared here, so the cost price must return exactly as well, not just
        // quantity and sum.
        EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
        main.MdiArea->closeAllSubWindows();
    }
}

TEST_F(ChgPriceTest, AfterTheStockMovedTheDeleteSpreadsTheRemainingCostOverIt)
{
    TFrmBillChgPrice* w = open();
    ASSERT_TRUE(w);
    enterLine(w, "A1", "", "6");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // Stands for an issue of 2 pieces at the new cost 6 after the adjustment was saved.
    db().execute("update GoodsStock set Quantity = 8, CostSum = 48");
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // The delete takes back the full 10 it had added, though 2 of the pieces are gone: 48 - 10 =
    // 38 over 8 pieces is 4.75, not the former 5.
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "8/4.75/38");
}

TEST_F(ChgPriceTest, AQuantityAboveThePositiveStockIsRefusedAndGoodsWithoutStockGetARow)
{
    TFrmBillChgPrice* w = open();
    ASSERT_TRUE(w);
    // One piece more than the 10 in stock. The save is refused with a message, and the window
    // stays in entry with the line still there to be corrected.
    enterLine(w, "A1", "11", "6");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList({"A1 库存数量不足!\n库存为:10"}));
    EXPECT_EQ(w->State, 1);
    script.clear();

    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("10");
    w->AdoqBillDlt.post();
    // A2 has no stock, so its line starts with quantity 0. The limit applies to a positive stock,
    // so the line passes, and the save creates a row that holds just the cost price.
    enterLine(w, "A2", "", "3.5");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "0/3.5/0");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/6/60");
}

TEST_F(ChgPriceTest, ABillFilledTheWayTheStartUpAlertFillsItIsSaved)
{
    db().execute("update Goods set LastInPrice = 5.5 where Id = 'A1'");
    TFrmBillChgPrice* w = open();
    ASSERT_TRUE(w);
    w->BtAdd->click();
    w->EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
    db::DataSet& lines = w->AdoqBillDlt;
    // The fields are set one by one without the typed entry that would look up goods, storage and
    // former price, so each of them has to be given here.
    lines.append();
    lines.fieldByName("GoodsId").setValue("A1");
    lines.fieldByName("GoodsName").setValue(QStringLiteral("苹果"));
    lines.fieldByName("Unit").setValue(QStringLiteral("斤"));
    lines.fieldByName("StorageNo").setValue("A");
    lines.fieldByName("Quantity").setValue(10);
    lines.fieldByName("Price1").setValue(5);
    lines.fieldByName("Price").setValue(5.5);
    // The quantity is entered once more, this time as typed text, after the prices are in place.
    // That works out the line's sum, 10 x 5.5 = 55, which the next check expects.
    lines.fieldByName("Quantity").setText("10");
    lines.post();
    EXPECT_EQ(lines.fieldByName("Sums").asFloat(), 55);
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5.5/55");
    // The change in value is (5.5 - 5) x 10 = 5.
    EXPECT_EQ(test::joined(db(), "select CostSum from DetailChgPrice"), "5");
}

TEST_F(ChgPriceTest, AFailureAtAnyStatementOfTheSaveOrTheDeleteLeavesNoTrace)
{
    test::PutStock(db(), "A2", "A", 4, 3, 12);
    TFrmBillChgPrice* w = open();
    ASSERT_TRUE(w);
    enterLine(w, "A1", "", "6");
    enterLine(w, "A2", "2", "4");
    // After the failing attempts the save goes through, which the stock of A2 on the next line
    // shows. The delete below needs that stored bill.
    expectSaveFailuresLeaveNoTrace(w, 6);
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "4/3.5/14");
    expectDeleteFailuresLeaveNoTrace(w, "GoodsChgPrice", 5);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    // Both goods must be back at their start, the wholly and the partly revalued one.
    EXPECT_EQ(test::StockText(db(), "A2", "A"), "4/3/12");
}

TEST_F(ChgPriceTest, TheStockCaptionOfALineShowsTheStorageStockAndNothingBelowZero)
{
    const struct Case {
        const char* name;
        const char* update; // the stock row as it stands when the menu opens
        const char* caption;
    } cases[] = {
        {"stock", "update GoodsStock set Quantity = 10", "库存数量:10"},
        {"a fraction", "update GoodsStock set Quantity = 2.5", "库存数量:2.5"},
        {"none left", "update GoodsStock set Quantity = 0", "库存数量:0"},
        {"sold below zero", "update GoodsStock set Quantity = -3", "库存数量:0"},
        {"no stock row", "delete from GoodsStock", "库存数量:0"},
    };
    TFrmBillChgPrice* w = open();
    ASSERT_TRUE(w);
    enterLine(w, "A1", "", "6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stock changes after the line was entered, so the caption has to be read from the
        // database each time the menu opens and not from the line's quantity.
        db().execute(c.update);
        // The menu of the quantity cell, as a right click opens it.
        w->PopupMenu4->popup(QPoint(0, 0));
        // Closing the menu lets the next case open it anew.
        w->PopupMenu4->hide();
        EXPECT_EQ(w->LineEntry->NStock->text(), QString::fromUtf8(c.caption));
    }
}
