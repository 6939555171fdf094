// The stock count as the warehouse keeper uses it: opened from its menu item, the counted storage
// chosen, lines entered by code (book quantity read when the line is filled) or in bulk from the
// stock rows, saved and deleted. What a save posts must equal what its delete takes back, also
// when the stock's cost moved between filling and saving, and a failure anywhere leaves no trace.

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "framework/pickers/uFindStorage.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "stock/StockMenu.h"
#include "stock/count/uBillCheck.h"
#include "stock/count/uStockCheckCond.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/stock/support/StockWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using stock::TFrmBillCheck;

namespace {

// Drives the count window through its own buttons, editors and grid handlers, then reads the bill
// tables, the ledger and the stock back as slash-joined text and compares it with literals. The
// order of calls matters: the storage has to be set before a goods code is entered, and a bill has
// to be saved before it can be deleted. Answers to message boxes and dialogs are queued in the
// script before the click that raises them. The session settings are shared with the window, so a
// test changes how a save or delete behaves by flipping a setting between two clicks.
class StockCountTest : public test::StockWindowFixture {
protected:
    // The right to see costs lives in the session, not in the window. The test that takes it away
    // does not give it back, so that happens here, even after a failed assertion.
    void TearDown() override
    {
        StockWindowFixture::TearDown();
        core::Session().ShowCostColumns = true;
    }
    TFrmBillCheck* open() { return openItem<TFrmBillCheck>("NCheck"); }
    // Only A and B make sense here: any code other than A gets the second storage's name. The
    // editor and the window's own storage field are both set, so that code reading either one sees
    // the same storage.
    void header(TFrmBillCheck* w, const QString& storage = "A")
    {
        w->EditStorage->SetCodeAndName(storage, storage == "A" ? QStringLiteral("一号仓") : QStringLiteral("二号仓"));
        w->CurStorageNo = storage;
        w->EditClerk->SetCodeAndName("Y1", QStringLiteral("王五"));
    }
    // A goods item typed into a new line and its counted quantity.
    void count(TFrmBillCheck* w, const QString& code, const QString& counted)
    {
        // Only the counted quantity is typed. The book quantity and the price come from the stock
        // row when the goods code is set, and the difference and its value follow from them.
        typeLine(w->AdoqBillDlt, code, {{"Quantity2", counted}});
    }
    // Reads the dataset's current row as book/counted/difference/price/value, so the caller must
    // be on the right line first. With 10 in stock at cost 5 and 8 counted it gives
    // "10/8/-2/5/-10".
    QString line(TFrmBillCheck* w)
    {
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(w->AdoqBillDlt.fieldByName("Quantity1").asFloat())
            .arg(w->AdoqBillDlt.fieldByName("Quantity2").asFloat())
            .arg(w->AdoqBillDlt.fieldByName("Quantity").asFloat())
            .arg(w->AdoqBillDlt.fieldByName("Price").asFloat())
            .arg(w->AdoqBillDlt.fieldByName("Sums").asFloat());
    }
    // The answer is queued first because the click does not return until the confirmation has been
    // answered.
    void remove(TFrmBillCheck* w)
    {
        script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
        w->BtDelete->click();
    }
    // Reads only the In columns, because a loss is posted as a negative entry and not as an out: 2
    // lost at 5 reads "-2/5/-10/-10". Rows come in the order of posting, and the text is empty
    // when nothing was posted.
    QString ledger()
    {
        return test::formatted(db(), "select OpType, StorageNo, InQty, Inprice, InCostSum, InSum, Brief from GsInOutDlt "
                                     "order by Id",
                               "%1 %2 %3/%4/%5/%6 %7", {}, "; ");
    }
};

} // namespace

TEST_F(StockCountTest, TheMenuItemOpensANewCountWithItsCaptionFooterAndNoEditOrCopy)
{
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    // State 1 is a new bill; the tests below take State 0 as the sign that a save went through.
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    EXPECT_EQ(w->LbCaption->text(), "盘  点  单");
    // isVisibleTo asks whether the button would show if the window did, so the check holds even
    // when the window itself is not on screen.
    EXPECT_FALSE(w->BtEdit->isVisibleTo(w));
    EXPECT_FALSE(w->BtCopy->isVisibleTo(w));
    EXPECT_TRUE(w->BtFindGoods->isVisibleTo(w));
    EXPECT_EQ(w->Label9->text(), "盈亏金额:");
}

// The line shows a provisional value while it is filled, and the save works the value out again.
// With 10 at cost 5 and 8 counted the line says -10; if the cost is 6 by the time of the save, -2
// × 6 = -12 is stored and posted, leaving 8/6/48, and the delete gives the same 12 back for
// 10/6/60.
TEST_F(StockCountTest, ADifferenceEntersAtTheCostOfTheSaveAndItsDeleteTakesBackExactlyThat)
{
    const struct Case {
        const char* name;
        double qty, price, sum;   // the stock row before the count (qty < 0: no row)
        const char* counted;
        const char* lineAtEntry; // book/counted/difference/price/value
        double costAtSave;        // > 0: the stock's cost changes to this between filling and saving
        const char* lineSaved;    // Quantity/Price/Sums as stored
        // Quantity/cost price/cost sum. When the count reaches 0 the save takes the full sum of 10
        // and not 3 × 3.33 = 9.99, so no 0.01 is left on an empty stock row.
        const char* stockAfter;
        const char* ledger;
        // Not always the starting stock: a cost moved before the save stays moved, and goods that
        // had no row keep an empty one at the price they entered with, "0/4/0".
        const char* stockAfterDelete;
    } cases[] = {
        {"a loss of 2 at cost 5", 10, 5, 50, "8", "10/8/-2/5/-10", 0, "-2/5/-10", "8/5/40",
         "调整库存 A -2/5/-10/-10 调整【苹果】 仓库:一号仓:王五", "10/5/50"},
        {"the cost moved to 6 before the save", 10, 5, 50, "8", "10/8/-2/5/-10", 6, "-2/6/-12", "8/6/48",
         "调整库存 A -2/6/-12/-12 调整【苹果】 仓库:一号仓:王五", "10/6/60"},
        {"a gain of 3", 10, 5, 50, "13", "10/13/3/5/15", 0, "3/5/15", "13/5/65",
         "调整库存 A 3/5/15/15 调整【苹果】 仓库:一号仓:王五", "10/5/50"},
        {"goods without a stock row enter at the last purchase price", -1, 0, 0, "3", "0/3/3/0/0", 0, "3/4/12",
         "3/4/12", "调整库存 A 3/4/12/12 调整【苹果】 仓库:一号仓:王五", "0/4/0"},
        {"a loss to exactly 0 takes the whole cost sum", 3, 3.33, 10, "0", "3/0/-3/3.33/-9.99", 0, "-3/3.33/-10",
         "0/3.33/0", "调整库存 A -3/3.33/-10/-10 调整【苹果】 仓库:一号仓:王五", "3/3.33/10"},
        {"no difference posts nothing", 10, 5, 50, "10", "10/10/0/5/0", 0, "0/5/0", "10/5/50", "", "10/5/50"},
    };
    // Used by the case without a stock row: the line shows price 0 at entry, and the save values
    // the gain at 3 × 4 = 12.
    db().execute("update Goods set LastInPrice = 4 where Id = 'A1'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves a row behind even when its quantity is 0, and the case with a
        // negative qty needs the goods to have none.
        db().execute("delete from GoodsStock");
        if (c.qty >= 0) test::PutStock(db(), "A1", "A", c.qty, c.price, c.sum);
        TFrmBillCheck* w = open();
        ASSERT_TRUE(w);
        header(w);
        count(w, "A1", c.counted);
        EXPECT_EQ(line(w), c.lineAtEntry);
        // Changes the cost behind the open window. The line still holds the old price, so a save
        // that relied on it would post -10 instead of -12.
        if (c.costAtSave > 0)
            db().execute("update GoodsStock set CostPrice = :p, CostSum = Quantity * :p", {{":p", c.costAtSave}});
        w->BtSave->click();
        ASSERT_EQ(w->State, 0);
        EXPECT_EQ(test::joined(db(), "select Quantity, Price, Sums from DetailGsC"), c.lineSaved);
        // The LIKE yields 1 when the number starts with PD, so the text reads storage, first line
        // index, prefix matched.
        EXPECT_EQ(test::joined(db(), "select StorageNo, ItemIndex, BillNo like 'PD%' from DetailGsC"), "A/1/1");
        // The master's total must equal the third part of lineSaved: "-2/6/-12" gives "-12/Y1/1".
        // The closing 1 is the flag that the stock was moved, set here even when the difference is
        // 0.
        EXPECT_EQ(test::joined(db(), "select TotalSum, Clerk, isRk from GoodsCheck"),
                  QString::fromUtf8(c.lineSaved).section('/', 2) + "/Y1/1");
        EXPECT_EQ(test::StockText(db(), "A1", "A"), c.stockAfter);
        EXPECT_EQ(ledger(), c.ledger);
        remove(w);
        // The three counts are strings, so the plus signs join them: "000" means three empty
        // tables.
        EXPECT_EQ(one("select count(*) from GoodsCheck") + one("select count(*) from DetailGsC") +
                      one("select count(*) from GsInOutDlt"),
                  "000");
        EXPECT_EQ(test::StockText(db(), "A1", "A"), c.stockAfterDelete);
        // Gives the next case a window of its own.
        main.MdiArea->closeAllSubWindows();
    }
}

TEST_F(StockCountTest, AGainAndALossSavedAndDeletedLeaveEveryTableAsItWas)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    test::PutStock(db(), "A2", "A", 3, 3.33, 10);
    // Taken after the stock is set up and before the window opens, so the comparison covers
    // everything that opening, saving and deleting write.
    const auto start = test::SnapshotTables(db());
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    header(w);
    count(w, "A1", "13");
    count(w, "A2", "1");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // A2 loses 2 × 3.33 = 6.66 from a sum of 10, which leaves 3.34 and not 1 × 3.33. The delete
    // has to add the same 6.66 to get back to 10.
    EXPECT_EQ(test::StockText(db(), "A1", "A") + " " + test::StockText(db(), "A2", "A"), "13/5/65 1/3.33/3.34");
    remove(w);
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

// The setting decides at the save whether stock moves, and isRk records the decision in the bill.
// The delete must follow isRk, so both halves flip the setting between save and delete.
TEST_F(StockCountTest, AStoredCountIsUndoneByItsOwnFlagNotByTodaysAuditSetting)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    core::TAcctSettings& s = core::Session().AcctSettings;
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    header(w);
    count(w, "A1", "8");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "8/5/40");
    // A delete that went by the setting would now skip the undo and leave the stock at 8.
    s.Ischeck = true;
    remove(w);
    s.Ischeck = false;
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "0");

    // Saved while postings wait for the audit: nothing moves, and its delete moves nothing either.
    main.MdiArea->closeAllSubWindows();
    s.Ischeck = true;
    w = open();
    header(w);
    count(w, "A1", "8");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(one("select isRk from GoodsCheck"), "0");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    // The opposite trap: going by the setting would give back 2 that were never taken and end at
    // 12.
    s.Ischeck = false;
    remove(w);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
}

TEST_F(StockCountTest, TheSaveAndTheDeleteAreRefusedWithTheirReasons)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    // No storage: goods cannot be entered, and nothing can be saved.
    w->AdoqBillDlt.append();
    script.answer(QMessageBox::Ok);
    // The refusal is a message followed by EAbort, which stops the assignment, so the box needs
    // its answer before setText is called.
    EXPECT_THROW(w->AdoqBillDlt.fieldByName("GoodsId").setText("A1"), sys::EAbort);
    EXPECT_EQ(script.texts(), QStringList({"请先输入仓库编码!"}));
    // Drops the unfinished row, so the saves below meet a bill without lines.
    w->AdoqBillDlt.cancel();
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList({"请输入盘点仓,否则不能保存!"}));
    // The script keeps every text shown until it is cleared; without this the next comparison
    // would also find the earlier message.
    script.clear();
    header(w);
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList({"请输入业务明细数据,否则不能保存!"}));
    script.clear();

    // A gain whose goods have left since cannot be taken back while negative stock is refused.
    count(w, "A1", "15");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // The count raised the stock from 10 to 15. With 3 left, taking back the gain of 5 falls 2
    // short; the sum of 15 keeps the cost at 5.
    db().execute("update GoodsStock set Quantity = 3, CostSum = 15");
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // A single text is recorded, so the shortage is reported before the user is asked to confirm
    // the delete.
    EXPECT_EQ(script.texts(), QStringList({"A1 库存数量不足,不能删除!\n库存为:3,少了2"}));
    EXPECT_EQ(one("select count(*) from GoodsCheck"), "1");
    script.clear();
    core::Session().AcctSettings.IfExcess = true;
    remove(w);
    core::Session().AcctSettings.IfExcess = false;
    // With negative stock allowed the whole gain goes out: 3 - 5 = -2, and 15 - 25 = -10.
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "-2/5/-10");
}

TEST_F(StockCountTest, AGoodsItemEnteredTwiceReturnsToItsFirstLine)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    test::PutStock(db(), "A2", "A", 4, 3, 12);
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    header(w);
    count(w, "A1", "9");
    count(w, "A2", "4");
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText("A1");
    // The duplicate search runs for the goods cell, so that column is selected by field name and
    // not by a fixed position.
    for (int i = 0; i < w->DBGrid1->Columns()->Count(); ++i)
        if (w->DBGrid1->Columns()->GetColumn(i)->FieldName() == "GoodsId") w->DBGrid1->SetSelectedIndex(i);
    int key = Qt::Key_Return;
    w->DBGrid1KeyDown(key, Qt::NoModifier);
    // The appended row is gone and the cursor is back on the first line, whose counted 9 is
    // untouched. The selected cell is then the counted quantity, ready to be corrected.
    EXPECT_EQ(w->AdoqBillDlt.rowCount(), 2);
    EXPECT_EQ(w->AdoqBillDlt.currentRow(), 0);
    EXPECT_EQ(line(w), "10/9/-1/5/-5");
    ASSERT_TRUE(w->DBGrid1->SelectedField());
    EXPECT_EQ(w->DBGrid1->SelectedField()->fieldName(), "Quantity2");

    // The barcode box does the same without a word.
    w->AdoqBillDlt.last();
    w->EditCode->setText("A1");
    w->EditCodeKeyPress();
    EXPECT_EQ(w->AdoqBillDlt.rowCount(), 2);
    EXPECT_EQ(w->AdoqBillDlt.currentRow(), 0);
    EXPECT_EQ(w->EditCode->text(), "");
    // Totals of the two remaining lines: book 10 + 4 = 14, counted 9 + 4 = 13. A leftover
    // duplicate would raise them.
    EXPECT_EQ(w->Edit3->text(), "14.0000");
    EXPECT_EQ(w->Edit4->text(), "13.0000");
}

TEST_F(StockCountTest, TheBulkEntryAddsTheStockRowsTheConditionsSelectOrderedByGoods)
{
    // The doubled quote stores O'Neil, which the name search must cope with. Code 0101 lies below
    // 01 and 02 does not, so the category case can tell them apart.
    db().execute("insert into Goods (Id, Name, Unit, InPrice, SortCode, SortName) values "
                 "('B7', 'O''Neil 梨', '个', 2, '0101', '梨'), ('B1', '红枣', '斤', 8, '02', '干果')");
    db().execute("update Goods set SortCode = '01', SortName = '水果' where Id in ('A1', 'A2')");
    // Inserted out of code order on purpose, so the expected order can only come from the bulk
    // entry's own sorting. The A1 row in storage B must not appear in a count of A.
    test::PutStock(db(), "B7", "A", 7, 2, 14);
    test::PutStock(db(), "A2", "A", 4, 3, 12);
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    test::PutStock(db(), "B1", "A", 1, 8, 8);
    test::PutStock(db(), "A1", "B", 2, 5, 10);
    const struct Case {
        const char* name;
        const char* code;
        const char* goodsName;
        const char* category;
        // A lower bound on the book quantity: 5 keeps 10 and 7 and drops 4 and 1.
        const char* minQty;
        const char* goods;
    } cases[] = {
        {"the whole storage", "", "", "", "", "A1,A2,B1,B7"},
        {"one code", "A2", "", "", "", "A2"},
        {"a name with a quote", "", "O'N", "", "", "B7"},
        {"a category and its sub-categories", "", "", "01", "", "A1,A2,B7"},
        {"a least quantity", "", "", "", "5", "A1,B7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFrmBillCheck* w = open();
        ASSERT_TRUE(w);
        script.dialog<stock::TFrmStockCheckCond>([&](stock::TFrmStockCheckCond& d) {
            // Opens the storage picker from inside the condition dialog, which is why the picker's
            // handler is queued second.
            d.SpeedButton4Click();
            d.EditCode->setText(c.code);
            d.EditName->setText(QString::fromUtf8(c.goodsName));
            if (*c.category) {
                // The category code goes into SortKey; the editor holds only the name shown.
                d.SortKey = c.category;
                d.EditGoods->setText("水果");
            }
            d.EditQty->setText(c.minQty);
            d.BtConfirm->click();
        });
        script.dialog<framework::TFrmFindStorage>([](framework::TFrmFindStorage& p) {
            p.SelectedId = "A";
            p.SelectedName = "一号仓";
        });
        w->BtFindGoods->click();
        // The hint carries the storage code, the text its name.
        EXPECT_EQ(w->EditStorage->Hint, "A");
        EXPECT_EQ(w->EditStorage->text(), "一号仓");
        QStringList goods;
        for (int row = 0; row < w->AdoqBillDlt.rowCount(); ++row) {
            w->AdoqBillDlt.moveToRow(row);
            goods << w->AdoqBillDlt.fieldByName("GoodsId").asString();
            // A bulk line starts with the counted quantity equal to the book quantity, so a line
            // the keeper leaves alone posts no difference.
            if (w->AdoqBillDlt.fieldByName("GoodsId").asString() == "A1") EXPECT_EQ(line(w), "10/10/0/5/0");
        }
        EXPECT_EQ(goods.join(','), c.goods);
        w->SetState(0);
        main.MdiArea->closeAllSubWindows();
    }

    // Outside a new bill, and with a storage typed instead of picked.
    script.clear();
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    script.dialog<stock::TFrmStockCheckCond>([](stock::TFrmStockCheckCond& d) {
        // A typed name brings no storage code with it, so confirming is refused although the box
        // is not empty.
        d.EditStorage->setText("一号仓");
        d.BtConfirm->click();
    });
    script.answer(QMessageBox::Ok);
    w->BtFindGoods->click();
    EXPECT_EQ(script.texts(), QStringList({"stock::TFrmStockCheckCond", "仓库不能为空,请重新选择"}));
    script.clear();
    // Outside State 1 the button refuses before the condition dialog opens, which is why only the
    // message is recorded.
    w->SetState(0);
    script.answer(QMessageBox::Ok);
    w->BtFindGoods->click();
    EXPECT_EQ(script.texts(), QStringList({"请先按新增!"}));
}

TEST_F(StockCountTest, AFailureAtAnyStatementOfTheSaveOrTheDeleteLeavesNoTrace)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    test::PutStock(db(), "A2", "A", 4, 3, 12);
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    header(w);
    count(w, "A1", "8");
    count(w, "A2", "4");
    // A second A1 line, possible because typing into the dataset bypasses the grid's duplicate
    // search. Both lines read book 10, so they post -2 and +3, and the stock ends at 11.
    count(w, "A1", "13");
    expectSaveFailuresLeaveNoTrace(w, 6);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "11/5/55");
    expectDeleteFailuresLeaveNoTrace(w, "GoodsCheck", 5);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

TEST_F(StockCountTest, WithoutTheRightToSeeCostsTheValueOfTheDifferencesIsHidden)
{
    // Set before the window is opened, so the window is built without the right.
    core::Session().ShowCostColumns = false;
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Label9->isVisibleTo(w));
    EXPECT_FALSE(w->Edit2->isVisibleTo(w));
}

TEST_F(StockCountTest, TheGridsGoodsPickerWaitsForTheCountedStorage)
{
    TFrmBillCheck* w = open();
    ASSERT_TRUE(w);
    // Both handlers act on the selected cell, so the goods column has to be selected first.
    for (int i = 0; i < w->DBGrid1->Columns()->Count(); ++i)
        if (w->DBGrid1->Columns()->GetColumn(i)->FieldName() == "GoodsId") w->DBGrid1->SetSelectedIndex(i);
    // A double click on the goods cell, and F5 there: refused, no picker opens.
    script.answer(QMessageBox::Ok);
    w->DBGrid1->OnDblClick(w->DBGrid1);
    script.answer(QMessageBox::Ok);
    int key = Qt::Key_F5;
    w->DBGrid1->OnKeyDown(w->DBGrid1, key, Qt::NoModifier);
    EXPECT_EQ(script.texts(), QStringList({"请先输入仓库编码!", "请先输入仓库编码!"}));
    // With the storage the picker opens.
    header(w);
    script.clear();
    // Cancels the picker; the test only needs to know that it opened.
    ui::DialogService::answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    w->DBGrid1->OnDblClick(w->DBGrid1);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().kind, ui::ShownBox::Dialog);
}
