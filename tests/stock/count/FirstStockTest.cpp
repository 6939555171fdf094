// The opening stock as the clerk enters it at the start of the books: batches in the batch window
// (opened from the list of the menu item 期初库存), each line into its own storage, the question
// whether existing entries are overwritten (never asked once a month is closed), and the list's
// correction and delete, which move the current stock by the change of the opening. Every write
// changes FirstStock and the opening columns of GoodsStock together or not at all.

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "framework/bases/PopupButton.h"
#include "framework/categories/CategoryTree.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/report/PreviewDialog.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DialogService.h"
#include "stock/StockMenu.h"
#include "stock/count/FirstStockRules.h"
#include "stock/count/uBillFirstStock.h"
#include "stock/count/uFirstStock.h"
#include "stock/count/uFirstStockEdit.h"
#include "stock/count/uStockFirstCond.h"
#include "stock/count/uStockFirstCond1.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/stock/support/StockWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

using stock::TFrmBillFirstStock;
using stock::TFrmFirstStock;

namespace {

// The tests work from the list window and the batch window it opens. Each opening lives in two
// places, a FirstStock row and the First columns of GoodsStock, so most tests read both through
// opening() and stock().
class FirstStockTest : public test::StockWindowFixture {
protected:
    void TearDown() override
    {
        StockWindowFixture::TearDown();
        // The flag is session state, and a value left on would disable editing in the tests that
        // follow.
        core::Session().AnyMonthClosed = false;
    }
    TFrmFirstStock* openList() { return openItem<TFrmFirstStock>("NFirstStock"); }
    // An empty storage leaves the line in the batch's storage.
    static void enter(TFrmBillFirstStock& w, const QString& code, const QString& qty, const QString& price,
                      const QString& storage = QString())
    {
        typeLine(w.AdoqBillDlt, code, {{"Quantity", qty}, {"Price", price}, {"StorageNo", storage}});
    }
    // A batch of storage A saved from the list's add button; `overwrite` answers the question
    // (none: it must not be asked).
    void batch(TFrmFirstStock* list, const std::function<void(TFrmBillFirstStock&)>& lines, int overwrite)
    {
        // The batch window opens from within the click at the end, so what happens inside it must
        // be registered before that click. The lines callback then fills the batch between the
        // choice of storage and the save.
        script.dialog<TFrmBillFirstStock>([&](TFrmBillFirstStock& w) {
            ASSERT_EQ(w.State, 1);
            w.EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
            w.CurStorageNo = "A";
            lines(w);
            // A negative value queues no answer, as with a closed month, where the question must
            // not appear.
            if (overwrite >= 0) script.answer(overwrite ? QMessageBox::Yes : QMessageBox::No);
            w.BtSave->click();
            EXPECT_EQ(w.State, 0);
        });
        list->BtAdd->click();
    }
    // Shows current and opening stock side by side, as "quantity/price/sum quantity/price/sum", so
    // one comparison covers both halves of a GoodsStock row. A pair without a row gives an empty
    // string.
    QString stock(const QString& goods, const QString& storage = "A")
    {
        return test::formatted(db(), "select Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum from GoodsStock "
                                     "where GoodsId = :g and StorageNo = :s",
                               "%1/%2/%3 %4/%5/%6", {{":g", goods}, {":s", storage}});
    }
    // Reads the FirstStock entry itself, as quantity/price/sum, or an empty string when there is
    // none.
    QString opening(const QString& goods, const QString& storage = "A")
    {
        return test::joined(db(), "select Quantity, Price, Sums from FirstStock where GoodsId = :g and StorageNo = :s",
                            {{":g", goods}, {":s", storage}});
    }
};

} // namespace

TEST_F(FirstStockTest, ABatchEntersNewPairsAndOverwritesExistingOnesOnlyWhenTheClerkSaysSo)
{
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    batch(list, [](TFrmBillFirstStock& w) { enter(w, "A1", "10", "5"); }, 1);
    EXPECT_EQ(stock("A1"), "10/5/50 10/5/50");
    EXPECT_EQ(opening("A1"), "10/5/50");
    EXPECT_EQ(list->ADOqData.rowCount(), 1);
    // The total under the list is refreshed after the batch window closes, without the clerk
    // searching again.
    EXPECT_EQ(list->EditSum->text(), "50");

    // Sales of 4 since; the opening becomes 20 at 5, the sales stay.
    db().execute("update GoodsStock set Quantity = 6, CostSum = 30");
    batch(list, [](TFrmBillFirstStock& w) { enter(w, "A1", "20", "5"); }, 1);
    // The opening rises from 10 to 20, and the current stock by the same 10 pieces and 50 in cost:
    // 6 + 10 = 16 and 30 + 50 = 80. Writing the new opening straight into the current stock would
    // give 20 and lose the sales.
    EXPECT_EQ(stock("A1"), "16/5/80 20/5/100");
    EXPECT_EQ(opening("A1"), "20/5/100");

    // "No" keeps the pair and still writes the new one.
    batch(list, [](TFrmBillFirstStock& w) {
        enter(w, "A1", "30", "5");
        enter(w, "A2", "4", "3");
    }, 0);
    // The refused 30 leaves both tables as they were, while A2 in the same batch is written. "No"
    // skips the pair and does not cancel the batch.
    EXPECT_EQ(stock("A1"), "16/5/80 20/5/100");
    EXPECT_EQ(opening("A1"), "20/5/100");
    EXPECT_EQ(stock("A2"), "4/3/12 4/3/12");
    EXPECT_EQ(list->ADOqData.rowCount(), 2);
    // The total is 100 for A1 and 12 for A2.
    EXPECT_EQ(list->EditSum->text(), "112");
}

TEST_F(FirstStockTest, EachLineEntersItsOwnStorageAndALineWithoutGoodsIsDropped)
{
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    batch(list, [](TFrmBillFirstStock& w) {
        enter(w, "A1", "10", "5");
        enter(w, "A2", "2", "3", "B");
        // A line posted without goods must be dropped at the save, neither refused nor stored as
        // an empty entry.
        w.AdoqBillDlt.append();
        w.AdoqBillDlt.post();
    }, 1);
    EXPECT_EQ(stock("A1", "A"), "10/5/50 10/5/50");
    EXPECT_EQ(stock("A2", "B"), "2/3/6 2/3/6");
    // A2 was entered with its own storage B, so the batch's storage A must not get a row for it.
    EXPECT_EQ(stock("A2", "A"), "");
    EXPECT_EQ(one("select count(*) from FirstStock"), "2");
}

// The opening stock holds no service goods: one typed into a line is cleared, and the clerk is
// told why rather than left to think the code was not found.
TEST_F(FirstStockTest, AServiceItemTypedIntoALineIsRefusedWithItsReason)
{
    // The property decides the refusal, so the goods must exist with it; an unknown code would
    // bring a different outcome.
    db().execute(QStringLiteral("insert into Goods (Id, Name, Unit, GsProp) values "
                                "('SV', '上门安装', '次', '服务/劳务')"));
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    script.dialog<TFrmBillFirstStock>([&](TFrmBillFirstStock& w) {
        w.EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
        w.CurStorageNo = "A";
        script.answer(QMessageBox::Ok);
        w.AdoqBillDlt.append();
        // setText goes through the entry handling of a typed code, which is where the check sits;
        // the answer to its message must already be queued.
        w.AdoqBillDlt.fieldByName("GoodsId").setText("SV");
        const QString refusal = QStringLiteral("SV 上门安装 是服务/劳务商品,不能录入此单据!");
        EXPECT_EQ(script.texts().mid(1), QStringList{refusal}) << "the batch window, then the refusal";
        EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "");
        EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsName").asString(), "");
        w.AdoqBillDlt.cancel();
        // Nothing is to be saved, so the line is cancelled and the window leaves the entry state
        // before it closes.
        w.SetState(0);
    });
    list->BtAdd->click();
    EXPECT_EQ(one("select count(*) from FirstStock"), "0");
}

TEST_F(FirstStockTest, TheBatchIsRefusedWithoutLinesOrAStorageAndATypedStorageMustExist)
{
    // The window is opened directly, without the list and without a storage, so that both refusals
    // can be reached. It starts in the entry state by itself.
    TFrmBillFirstStock w;
    w.show();
    ASSERT_EQ(w.State, 1);
    script.answer(QMessageBox::Ok);
    w.BtSave->click();
    EXPECT_EQ(script.texts(), QStringList({"请输入业务明细数据,否则不能保存!"}));
    script.clear();
    // With no storage in the batch and none on the line, the save has nowhere to put the goods,
    // and the message names the code concerned.
    enter(w, "A1", "10", "5");
    script.answer(QMessageBox::Ok);
    w.BtSave->click();
    EXPECT_EQ(script.texts(), QStringList({"A1仓库编码为空,不能存盘!"}));
    script.clear();
    w.AdoqBillDlt.edit();
    script.answer(QMessageBox::Ok);
    // The storage is checked as soon as it is typed, not at the save, and an unknown code is
    // cleared to null so that it cannot be stored later.
    w.AdoqBillDlt.fieldByName("StorageNo").setText("Z");
    EXPECT_EQ(script.texts(), QStringList({"没有此仓库!"}));
    EXPECT_TRUE(w.AdoqBillDlt.fieldByName("StorageNo").isNull());
    w.AdoqBillDlt.cancel();
    w.SetState(0);
    EXPECT_EQ(one("select count(*) from FirstStock"), "0");
}

TEST_F(FirstStockTest, TheBulkEntryAddsTheChosenGoodsOfTheStorage)
{
    // Just A2 gets the supplier, so the condition on S1 must bring one line and leave A1 out.
    db().execute("update Goods set Supplier = 'S1' where Id = 'A2'");
    TFrmBillFirstStock w;
    w.show();
    script.dialog<stock::TFrmStockFirstCond>([](stock::TFrmStockFirstCond& d) {
        d.SpeedButton4Click();
        d.EditSupplier->setText("S1");
        d.BtConfirm->click();
    });
    // Both dialogs open within the one click below: first the condition for the goods, then the
    // choice of storage. They are registered in that order.
    script.dialog<framework::TFrmFindStorage>([](framework::TFrmFindStorage& p) {
        p.SelectedId = "B";
        p.SelectedName = "二号仓";
    });
    w.BtFindGoods->click();
    ASSERT_EQ(w.AdoqBillDlt.rowCount(), 1);
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "A2");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("StorageNo").asString(), "B");
    // The bulk entry brings a price along with the goods, so the clerk has only the quantity left
    // to fill in.
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Price").asFloat(), 3);
    // The edit shows the storage's name, and its Hint carries the code.
    EXPECT_EQ(w.EditStorage->Hint, "B");
    w.SetState(0);
}

TEST_F(FirstStockTest, TheListCorrectsAndDeletesAnEntryMovingTheStockByTheChange)
{
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    batch(list, [](TFrmBillFirstStock& w) { enter(w, "A1", "10", "5"); }, 1);
    // Stands for 4 pieces sold since the opening, so that current and opening stock differ and the
    // correction can be seen to move one by the change of the other.
    db().execute("update GoodsStock set Quantity = 6, CostSum = 30");

    script.dialog<stock::TFrmFirstStockEdit>([](stock::TFrmFirstStockEdit& d) {
        d.EditDataSet()->fieldByName("Quantity").setValue(12);
        // Setting the field from code does not recalculate the sum, so it is asked for before the
        // save: 12 x 5 = 60.
        d.ComputeSum();
        d.BtSaveExit->click();
    });
    list->BtEdit->click();
    // The opening goes from 10 to 12, so the current stock gains 2 pieces and 10 in cost: 6/30
    // becomes 8/40.
    EXPECT_EQ(stock("A1"), "8/5/40 12/5/60");
    EXPECT_EQ(opening("A1"), "12/5/60");

    // Puts both tables back to an opening of 10 with 4 sold, so the delete starts from round
    // figures. They must be set together, as the program keeps them equal.
    db().execute("update GoodsStock set Quantity = 6, CostSum = 30, FirstQty = 10, FirstSum = 50");
    db().execute("update FirstStock set Quantity = 10, Sums = 50");
    // The list still holds the corrected entry from before the direct updates, so it is read again
    // before the delete.
    list->ADOqData.requery();
    script.answer(QMessageBox::Ok); // "是否删除此记录？"
    list->BtDelete->click();
    // Removing the opening of 10 for 50 from a stock of 6 for 30 leaves -4 and -20: the sales
    // remain although the goods they came from are gone. The cost price stays at 5, and the
    // opening columns go to 0.
    EXPECT_EQ(stock("A1"), "-4/5/-20 0/0/0");
    EXPECT_EQ(one("select count(*) from FirstStock"), "0");
    EXPECT_EQ(list->ADOqData.rowCount(), 0);
}

TEST_F(FirstStockTest, WithAClosedMonthNothingIsOverwrittenEditedOrDeleted)
{
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    batch(list, [](TFrmBillFirstStock& w) { enter(w, "A1", "10", "5"); }, 1);
    // The buttons are checked on a list opened after the month was closed, so the first window is
    // shut before the flag is set.
    main.MdiArea->closeAllSubWindows();
    core::Session().AnyMonthClosed = true;
    list = openList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->BtEdit->isEnabled());
    EXPECT_FALSE(list->BtDelete->isEnabled());
    batch(list, [](TFrmBillFirstStock& w) {
        enter(w, "A1", "20", "5");
        enter(w, "A2", "1", "3");
    }, -1);
    // The existing A1 is passed over without a question, and the new pair A2 is still written.
    EXPECT_EQ(stock("A1"), "10/5/50 10/5/50");
    EXPECT_EQ(opening("A1"), "10/5/50");
    EXPECT_EQ(opening("A2"), "1/3/3");
    // A disabled button ignores a click, so the handler is called directly to show that it refuses
    // on its own too.
    list->BtEditClick();
    EXPECT_EQ(opening("A1"), "10/5/50");
}

TEST_F(FirstStockTest, AFailureAtAnyStatementOfABatchAnEditOrADeleteLeavesNoTrace)
{
    // Builds an opening of 10 with 4 sold straight in the tables; the stock row and the FirstStock
    // entry must agree, because the writes below work out the change from them.
    test::PutStock(db(), "A1", "A", 6, 5, 30);
    db().execute("update GoodsStock set FirstQty = 10, FirstSum = 50");
    db().execute("insert into FirstStock (GoodsId, StorageNo, Quantity, Price, Sums) values ('A1', 'A', 10, 5, 50)");
    // The empty storage of the first line stands for the batch's storage, A, passed in the call;
    // the second line names its own. One line overwrites a pair and the other adds one, so both
    // ways of writing are put through the failures.
    const QList<stock::OpeningLine> lines{{"A1", "", 20, 5, 100}, {"A2", "B", 2, 3, 6}};
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "batch", [&] { return stock::SaveOpeningBatch(db(), lines, "A", QString(), true); }, "存盘失败！", 4);
    // The final run went through: the opening rose by 10, so 6 becomes 16 and 30 becomes 80. The
    // edit below starts from here.
    EXPECT_EQ(stock("A1"), "16/5/80 20/5/100");
    EXPECT_EQ(stock("A2", "B"), "2/3/6 2/3/6");

    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    // The edit and the delete act on the list's current row, so A1 must be the current one.
    ASSERT_TRUE(list->ADOqData.locate("GoodsId", "A1"));
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "edit",
        [&] {
            // Each attempt gets a new edit window, so nothing typed in a failed one carries over.
            stock::TFrmFirstStockEdit d(list);
            d.EditMode = 2;
            d.DSEdit.setDataSet(&list->ADOqData);
            d.show();
            d.EditDataSet()->fieldByName("Quantity").setValue(12);
            d.ComputeSum();
            try {
                // A failed save ends in EAbort, which is turned into the false that the helper
                // expects.
                d.SaveRecord();
            } catch (const sys::EAbort&) {
                return false;
            }
            return true;
        },
        "存盘失败！", 2);
    // From 20 down to 12 the stock loses 8 pieces and 40 in cost: 16/80 becomes 8/40.
    EXPECT_EQ(stock("A1"), "8/5/40 12/5/60");
    EXPECT_EQ(opening("A1"), "12/5/60");
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "delete",
        [&] {
            // The confirmation comes up at each attempt, so its answer is queued inside the
            // callback and not once before it.
            ui::DialogService::answer(QMessageBox::Ok);
            list->BtDelete->click();
            // A click returns nothing, so whether the delete succeeded is read from the table.
            return one("select count(*) from FirstStock where GoodsId = 'A1'") == "0";
        },
        "删除出错！", 2);
    EXPECT_EQ(stock("A1"), "-4/5/-20 0/0/0");
    EXPECT_EQ(opening("A1"), "");
}

TEST_F(FirstStockTest, AGoodsItemFromTheBarcodeBoxIsOnePieceAndATypedOneNone)
{
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    batch(list, [](TFrmBillFirstStock& w) {
        w.EditCode->setText("A1");
        // The Return key enters the code from the box as a line, as a scanner does. One scan
        // counts as one piece, and the box is emptied for the next.
        QTest::keyClick(w.EditCode, Qt::Key_Return);
        EXPECT_EQ(w.AdoqBillDlt.fieldByName("Quantity").asFloat(), 1);
        EXPECT_EQ(w.AdoqBillDlt.fieldByName("Sums").asFloat(), 5) << "one piece at the reference price";
        EXPECT_EQ(w.EditCode->text(), "");
        // A code typed into the line's cell starts at nothing, to be counted.
        w.AdoqBillDlt.append();
        w.AdoqBillDlt.fieldByName("GoodsId").setText("A2");
        // A typed code leaves the quantity at 0; without this a line the clerk forgot to count
        // would pass as one piece.
        EXPECT_EQ(w.AdoqBillDlt.fieldByName("Quantity").asFloat(), 0);
        w.AdoqBillDlt.edit();
        w.AdoqBillDlt.fieldByName("Quantity").setText("2");
        w.AdoqBillDlt.post();
    }, 1);
    EXPECT_EQ(stock("A1"), "1/5/5 1/5/5");
    EXPECT_EQ(stock("A2"), "2/3/6 2/3/6");
}

TEST_F(FirstStockTest, TheListFiltersByACategoryWithItsSubCategoriesAndPrintsWhatItShows)
{
    // The goods sit in the sub-category and the filter will name its parent, so a comparison with
    // the parent's key alone would find nothing. A2 goes under another root category and must drop
    // out.
    framework::CategoryTree goods(db(), framework::CategoryKind::Goods);
    const framework::Category fruit = goods.add(framework::CategoryTree::rootKey(), QStringLiteral("水果"));
    const framework::Category apples = goods.add(fruit.key, QStringLiteral("苹果类"));
    const framework::Category other = goods.add(framework::CategoryTree::rootKey(), QStringLiteral("杂货"));
    db().execute("update Goods set SortCode = :k where Id = 'A1'", {{":k", apples.key}});
    db().execute("update Goods set SortCode = :k where Id = 'A2'", {{":k", other.key}});
    QDir().mkpath(installation.folder() + "report");
    // Printing reads its form from the installation's report folder, which the test has to fill
    // first.
    ASSERT_TRUE(QFile::copy(installation.stageFile("report/FirstStock.rmf"), installation.folder() + "report/FirstStock.rmf"));
    TFrmFirstStock* list = openList();
    ASSERT_TRUE(list);
    batch(list, [](TFrmBillFirstStock& w) {
        enter(w, "A1", "10", "5");
        enter(w, "A2", "4", "3");
    }, 1);
    ASSERT_EQ(list->ADOqData.rowCount(), 2);

    // "水果" holds the apples through its sub-category.
    script.dialog<stock::TFrmStockFirstCond1>([&](stock::TFrmStockFirstCond1& d) {
        script.dialog<framework::TFrmGoodsSort>([&](framework::TFrmGoodsSort& s) {
            s.Tvtemp->setCurrentItem(framework::FindCategoryNode(*s.Tvtemp, fruit.key));
            s.TbtOkClick();
        });
        d.SpeedButton2->click();
        EXPECT_EQ(d.EditGoods->text(), QStringLiteral("水果"));
        d.BtConfirmClick();
    });
    list->BtFind->click();
    ASSERT_EQ(list->ADOqData.rowCount(), 1);
    EXPECT_EQ(list->ADOqData.fieldByName("GoodsId").asString(), "A1");
    // The total follows the filter: A1's 50 without the 12 of A2.
    EXPECT_EQ(list->EditSum->text(), "50");

    // "打印" shows the entries the list shows.
    script.dialog<report::PreviewDialog>([](report::PreviewDialog& p) { p.CloseClick(); });
    list->BtPrint->click();
    // The pages are counted first, since taking the first page of an empty list is not allowed.
    ASSERT_GE(list->Report1.prepared().pageCount(), 1);
    const QStringList printed = list->Report1.prepared().pages.first().texts();
    EXPECT_TRUE(printed.contains(QStringLiteral("苹果"))) << printed.join(u'|').toStdString();
    // The other goods are checked too: a report that printed the whole table would also contain
    // "苹果".
    EXPECT_FALSE(printed.contains(QStringLiteral("香蕉"))) << printed.join(u'|').toStdString();
}
