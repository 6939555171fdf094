// The goods-bill base window driven as a clerk drives it, through a small bill made for the
// tests: opened from a menu item, lines entered, saved, edited, copied, paged, found, deleted and
// printed through the real base.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "bills/finder/uFindbill.h"
#include "bills/reports/uReport.h"
#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "platform/report/PreviewDialog.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/bills/support/SampleBill.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using test::TFrmSampleIn;

namespace {

// Each test drives one main window whose menu item opens the sample bill. A button click can raise
// a modal box or dialog and does not return until it closes, so the reply is queued in script
// before the click. State tells the tests where the window stands: 0 is browsing, 1 a new bill, 2
// an edited one. Expected stock starts from 10 of G1 and 4 of G2, at prices of 2.5 and 3.
class BaseBillWindowTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSampleBill(db());
        test::InstallSampleData(db());
        main.MarkSessionStarted();
        main.show();
        // Ties the "Nin" menu item to the sample window; open() and the closed-month test trigger
        // that item, so the wiring has to be in place before a test body runs.
        framework::WireBillItem<TFrmSampleIn>(main, "Nin");
    }
    void TearDown() override
    {
        // A fault that was armed but not reached must not hit the statements of a later test.
        db::faults::reset();
        // A test may end, or stop at a failed ASSERT, with a bill still in state 1 or 2. Putting
        // the windows into browse state first keeps the closing below from meeting an unsaved
        // bill, for which no answer is queued. It has to come before the close, while the windows
        // are still in the list.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmSampleIn*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
        core::Session().CurUserCode.clear(); // no exit question for the main window
    }
    // Goes through the menu item and then looks for the window among the MDI children. It returns
    // the first match, so it suits tests that open one bill window, and nullptr if the item opened
    // none.
    TFrmSampleIn* open()
    {
        main.Item("Nin")->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmSampleIn*>(sub->widget())) return w;
        return nullptr;
    }
    // Fills the header fields directly, without the pickers, which is why CurStorageNo is set by
    // hand beside the storage edit. A paid sum of 0 leaves EditPay empty rather than showing "0".
    void header(TFrmSampleIn* w, double paid = 0)
    {
        w->EditSupplier->SetCodeAndName("K1", QStringLiteral("上海百货"));
        w->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
        w->CurStorageNo = "S1";
        w->EditAccount->setText(QStringLiteral("现金"));
        w->EditPay->setText(paid ? QString::number(paid) : QString());
    }
    // A line as the grid enters it: the goods code typed into its cell, then the quantity.
    void enterLine(TFrmSampleIn* w, const QString& code, const QString& quantity)
    {
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText(code);
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Quantity").setText(quantity);
        w->AdoqBillDlt.post();
    }
    QList<qint64> lineIds(const QString& number) { return test::SampleLineIds(db(), number); }
    double stock(const char* goods) { return test::SampleStock(db(), goods); }
    // A saved bill of the month: G1 × 4 and G2 × 1.
    QString saveBill(TFrmSampleIn* w, double paid = 0)
    {
        if (w->State == 0) w->BtAdd->click();
        header(w, paid);
        enterLine(w, "G1", "4");
        enterLine(w, "G2", "1");
        w->BtSave->click();
        return w->EditNo->text();
    }

    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

TEST_F(BaseBillWindowTest, TheWindowOpensOnANewBillAndSavesWhatTheClerkEntered)
{
    // Taken before the window opens, so the comparison at the end covers everything that saving,
    // editing and deleting did to the tables.
    const auto start = test::SnapshotTables(db());
    TFrmSampleIn* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("样本进货单"));
    EXPECT_EQ(w->MasterTable, "SampleIn");
    EXPECT_EQ(w->DetailTable, "DetailSampleIn");
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), QStringLiteral("新单"));
    header(w, 5);
    enterLine(w, "G1", "4");
    // 690002 is the barcode of G2, so this adds a second line with quantity 1. The totals become 4
    // + 1 = 5 pieces and 4 × 2.5 + 1 × 3 = 13, and the stock label shows the 4 of G2 held before
    // the save.
    w->EditCode->setText("690002");
    w->EditCodeKeyPress(); // the barcode box
    EXPECT_EQ(w->EditCode->text(), "");
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    EXPECT_EQ(w->Edit1->text(), "5");
    EXPECT_EQ(w->Edit2->text(), "13");
    EXPECT_EQ(w->lbkcqty->text(), QStringLiteral("库存数量:4"));

    w->BtSave->click();
    const QString number = w->EditNo->text();
    // The number is the prefix SI, the date digits 240315 and a five-digit counter; the next bill
    // of the day ends in 00002.
    EXPECT_EQ(number, "SI24031500001");
    EXPECT_EQ(w->State, 0);
    EXPECT_FALSE(w->BtSave->isEnabled());
    // The casts give the list one element type, which the loop needs to deduce it when the buttons
    // are of different classes.
    for (QWidget* b : {(QWidget*)w->BtPrint, (QWidget*)w->BtEdit, (QWidget*)w->BtDelete, (QWidget*)w->BtCopy})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w->DBGrid1->ReadOnly());
    // An incoming bill adds to stock: 10 + 4 = 14 for G1 and 4 + 1 = 5 for G2. The 5 paid leaves
    // the account at 1000 - 5 = 995.
    EXPECT_EQ(stock("G1"), 14);
    EXPECT_EQ(stock("G2"), 5);
    EXPECT_EQ(db().scalar("select BalanceSum from AccountSet").toDouble(), 995);
    EXPECT_EQ(db().scalar("select TotalSum from SampleIn").toDouble(), 13);

    // Edit: the first line's quantity changes; both lines keep their Ids.
    const QList<qint64> ids = lineIds(number);
    w->BtEdit->click();
    EXPECT_EQ(w->State, 2);
    w->AdoqBillDlt.first();
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("6");
    w->AdoqBillDlt.post();
    w->BtSave->click();
    EXPECT_EQ(w->EditNo->text(), number);
    EXPECT_EQ(lineIds(number), ids);
    // Saving an edited bill replaces its earlier effect instead of adding to it: 10 + 6 = 16,
    // where posting on top of the first save would give 20. An empty list from the next check
    // means that stock and ledger agree.
    EXPECT_EQ(stock("G1"), 16);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());

    // In browse state F3 takes no line off the bill (it would leave its postings behind).
    w->AdoqBillDlt.last();
    int key = Qt::Key_F3;
    w->LineEntry->KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    // Even a line gone from the screen is undone from what is stored; and the setting switched
    // since the save does not decide it.
    w->AdoqBillDlt.deleteRecord();
    core::Session().AcctSettings.Ischeck = true;
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    core::Session().AcctSettings.Ischeck = false;
    EXPECT_EQ(script.shown().last().text, QStringLiteral("是否确定删除此单据？"));
    EXPECT_EQ(script.shown().last().defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(w->EditNo->text(), "");
    // An empty difference means the delete took back the stock, the account balance and the bill
    // rows, including the line that had already gone from the screen.
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

TEST_F(BaseBillWindowTest, AFailedSaveKeepsTheEntriesAndAFailedDeleteKeepsTheBillShown)
{
    TFrmSampleIn* w = open();
    header(w);
    enterLine(w, "G1", "4");
    enterLine(w, "G2", "2");
    // The third write of the save fails, after two have gone through. The bill count of 0 below
    // shows that those were rolled back too.
    db::faults::failWriteStatement(3);
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("存盘失败！"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), QStringLiteral("新单"));
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    EXPECT_EQ(db().scalar("select count(*) from SampleIn").toInt(), 0);
    // The fault strikes once, so this save succeeds without a reset. It still gets 00001, so the
    // failed attempt used up no number.
    w->BtSave->click(); // the user saves again
    const QString number = w->EditNo->text();
    EXPECT_EQ(number, "SI24031500001");

    const auto before = test::SnapshotTables(db());
    db::faults::failWriteStatement(2);
    // Two boxes come up in turn: the question whether to delete, then the error message.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("删除出错！"));
    EXPECT_EQ(w->EditNo->text(), number);
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(BaseBillWindowTest, CopyCancelAndANewBillOverAnUnsavedOne)
{
    TFrmSampleIn* w = open();
    const QString first = saveBill(w);
    w->BtCopy->click();
    EXPECT_EQ(w->EditNo->text(), QStringLiteral("新单"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    w->BtSave->click();
    EXPECT_EQ(w->EditNo->text(), "SI24031500002");
    EXPECT_EQ(lineIds(first).size(), 2);
    EXPECT_EQ(lineIds("SI24031500002").size(), 2);
    // The copy posts its own 4 pieces of G1: 10 + 4 + 4 = 18.
    EXPECT_EQ(stock("G1"), 18);

    // "新增" over a new bill with lines saves it first.
    w->BtAdd->click();
    header(w);
    enterLine(w, "G1", "1");
    // This click saves the third bill and goes straight on to a fourth, which is why the count is
    // 3 while the window shows "新单" again.
    w->BtAdd->click();
    EXPECT_EQ(db().scalar("select count(*) from SampleIn").toInt(), 3);
    EXPECT_EQ(w->EditNo->text(), QStringLiteral("新单"));

    // "取消" drops the unsaved bill: no number, no lines, nothing in the list.
    enterLine(w, "G2", "1");
    w->BtClose->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), "");
    EXPECT_FALSE(w->AdoqBillDlt.isActive());
    EXPECT_FALSE(w->AdoqBillMast.locate("BillNo", QStringLiteral("新单")));
    EXPECT_EQ(w->AdoqBillMast.recordCount(), 3);

    script.answer(QMessageBox::Ok);
    w->BtCopy->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("单号为空,无法复制!"));
}

TEST_F(BaseBillWindowTest, PagingAsksBeforeDroppingAnUnsavedBillAndShowsTheListsBills)
{
    TFrmSampleIn* w = open();
    const QString first = saveBill(w);
    const QString second = saveBill(w);
    w->BtAdd->click();
    header(w);
    enterLine(w, "G1", "1");
    // "No" keeps the clerk on the unsaved bill in state 1; the same click answered "Yes" below
    // drops it and moves to the first bill.
    script.answer(QMessageBox::No);
    w->BtPrior->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("数据未存盘，是否继续？"));
    EXPECT_EQ(script.shown().last().defaultButton, QMessageBox::No);
    script.answer(QMessageBox::Yes);
    w->BtPrior->click();
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), first);
    EXPECT_FALSE(w->BtPrior->isEnabled());
    EXPECT_EQ(w->EditSupplier->text(), QStringLiteral("上海百货"));
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    EXPECT_TRUE(w->BtPrint->isEnabled());
    w->BtNext->click();
    EXPECT_EQ(w->EditNo->text(), second);
    // The second bill is the last in the list, so this step finds nothing further and switches
    // BtNext off.
    w->BtNext->click();
    EXPECT_FALSE(w->BtNext->isEnabled());
    // Paging away discards the new bill, unlike BtAdd, which saves it: the two bills saved at the
    // start are still the whole table.
    EXPECT_EQ(db().scalar("select count(*) from SampleIn").toInt(), 2);
}

TEST_F(BaseBillWindowTest, TheFinderShowsTheChosenBillOrNone)
{
    TFrmSampleIn* w = open();
    const QString first = saveBill(w);
    saveBill(w);
    script.dialog<bills::TFrmFindBill>([&](bills::TFrmFindBill& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("单据查询"));
        EXPECT_EQ(d.ADOQuery1.recordCount(), 2);
        ASSERT_TRUE(d.ADOQuery1.locate("BillNo", first));
        d.bt_okClick();
    });
    w->BtFind->click();
    EXPECT_EQ(w->EditNo->text(), first);
    EXPECT_EQ(w->FoundBillNo, first);
    EXPECT_EQ(w->AdoqBillDlt.recordCount(), 2);
    EXPECT_TRUE(w->BtPrint->isEnabled());

    // January holds neither of the March bills, so OK is pressed on an empty result.
    script.dialog<bills::TFrmFindBill>([&](bills::TFrmFindBill& d) {
        d.Date1->setDate(QDate(2024, 1, 1));
        d.Date2->setDate(QDate(2024, 1, 31));
        d.bt_findClick();
        EXPECT_EQ(d.ADOQuery1.recordCount(), 0);
        d.bt_okClick();
    });
    w->BtFind->click();
    EXPECT_EQ(w->EditNo->text(), first); // nothing chosen: the window stays as it was
}

TEST_F(BaseBillWindowTest, EditingIsRefusedForNoBillAnAuditedAClosedOrARedBill)
{
    TFrmSampleIn* w = open();
    // Cancelling the new bill that the window opened with leaves no number in EditNo, the
    // condition for the first refusal.
    w->BtClose->click();
    script.answer(QMessageBox::Ok);
    w->BtEdit->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("请先查找单据,再修改!"));
    const QString number = saveBill(w);
    const struct {
        const char* change;
        const char* message;
    } cases[] = {{"update SampleIn set CheckStr = '已审核'", "单据已经审核,不能修改!"},
                 {"update SampleIn set Confirms = 1", "单据已经月结,不能修改!"},
                 {"update SampleIn set isRed = 1", "此单是红冲单,不能修改!"}};
    for (const auto& c : cases) {
        // Clears all three marks first, so each pass has a single reason to refuse. In the second
        // pass, for instance, the bill is closed but no longer audited, and the month-closing
        // message must appear.
        db().execute("update SampleIn set CheckStr = null, Confirms = 0, isRed = 0");
        db().execute(c.change);
        w->BtClose->click(); // the list is read again
        w->BtFirst->click();
        script.answer(QMessageBox::Ok);
        w->BtEdit->click();
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.message)) << c.change;
        EXPECT_EQ(w->State, 0) << c.change;
    }
    EXPECT_EQ(w->EditNo->text(), number);
}

TEST_F(BaseBillWindowTest, AUserWithoutTheAddRightSeesTheRefusalOnceAndAnEmptyWindow)
{
    // The right is checked as the window starts its first bill, so the row has to be there before
    // open().
    db().execute("insert into UserModule (UseCode, ModuleId, RAdd) values ('Admin', 'FrmSampleIn', 'ㄨ')");
    script.answer(QMessageBox::Ok);
    TFrmSampleIn* w = open();
    ASSERT_TRUE(w);
    // Comparing the whole list, not just its last entry, proves that the refusal came up once.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起,你没有新增权限!")});
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), "");
    EXPECT_EQ(w->EditSupplier->text(), "");
}

TEST_F(BaseBillWindowTest, TheBillItemRefusesAClosedMonth)
{
    db().execute("insert into Monstat (Years, Months) values (2024, 3)");
    core::Session().BusinessMonthOpen = false;
    script.answer(QMessageBox::Ok);
    main.Item("Nin")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("2024年3月已经月结,不能再录入数据!"));
    EXPECT_TRUE(main.MdiArea->subWindowList().isEmpty());
    // The session is reached through a global function and is not a member of the fixture, so the
    // flag is put back by hand. The checks above are EXPECTs, so a failed one still gets here.
    core::Session().BusinessMonthOpen = true;
}

TEST_F(BaseBillWindowTest, TheLayoutChooserRebuildsTheGridWithTheStorageCodeReadOnly)
{
    TFrmSampleIn* w = open();
    // Looks the column up by field name on each call, because the layout chooser rebuilds the grid
    // and a pointer kept from before could be stale. It gives nullptr for a field that has no
    // column.
    auto column = [w](const char* field) -> qv::TColumnEh* {
        for (int i = 0; i < w->DBGrid1->Columns()->Count(); ++i)
            if (w->DBGrid1->Columns()->GetColumn(i)->FieldName() == field) return w->DBGrid1->Columns()->GetColumn(i);
        return nullptr;
    };
    ASSERT_TRUE(column("StorageNo"));
    EXPECT_FALSE(column("StorageNo")->ReadOnly());
    EXPECT_TRUE(column("Unit")->ReadOnly());
    EXPECT_EQ(column("GoodsId")->ButtonStyle(), qv::TQvColumnButtonStyle::cbsEllipsis);
    // The chooser is accepted without a change; the rebuild alone turns StorageNo from editable to
    // read-only.
    script.dialog<framework::TFrmSetInterface>([](framework::TFrmSetInterface& d) { d.BtOkClick(); });
    w->Nbgshow->trigger();
    EXPECT_TRUE(column("StorageNo")->ReadOnly());
    EXPECT_TRUE(column("Sums")->ReadOnly());
    // "表格保存": the widths go back to the layout.
    column("GoodsName")->SetWidth(222);
    w->Nbgsave->trigger();
    EXPECT_EQ(db().scalar("select ColumnsLength from TableStructure where TableCode = 'DetailSampleIn' and "
                          "ColumnsCode = 'GoodsName'")
                  .toInt(),
              222);
}

TEST_F(BaseBillWindowTest, PrintingPrintsTheBillJustSavedThroughTheDefaultFormat)
{
    // QFile::copy creates no folders and fails if the target exists, so the report folder is made
    // first and the copy is asserted.
    QDir().mkpath(installation.folder() + "report");
    ASSERT_TRUE(QFile::copy(installation.stageFile("report/GoodsIn.rmf"), installation.folder() + "report/GoodsIn.rmf"));
    TFrmSampleIn* w = open();
    const QString number = saveBill(w, 5);
    const QString pdf = installation.folder() + "bill.pdf";
    script.dialog<bills::TFrmReport>([&](bills::TFrmReport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("报表打印"));
        EXPECT_EQ(d.ADOQuery1.recordCount(), 1); // "GoodsIn1", never designed
        EXPECT_EQ(d.RPrintmst.fieldByName(QStringLiteral("单号")).asString(), number);
        EXPECT_EQ(d.Rprintdlt.recordCount(), 2);
        EXPECT_EQ(d.Rprintdlt.fieldByName(QStringLiteral("商品名称")).asString(), QStringLiteral("苹果"));
        EXPECT_EQ(d.Rprintdlt.fieldByName(QStringLiteral("仓库名称")).asString(), QStringLiteral("一号仓"));
        // The preview opens from inside the report dialog, so its script is queued here, before
        // BtPreviewClick. In the same way the file name is queued before SavePdfClick asks for it.
        script.dialog<report::PreviewDialog>([&](report::PreviewDialog& p) {
            EXPECT_EQ(p.pageCount(), 1);
            script.file(pdf);
            p.SavePdfClick();
            p.CloseClick();
        });
        d.BtPreviewClick();
        d.BtExitClick();
    });
    w->BtPrint->click();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes "%PDF", so this tells a real export from an empty or
    // foreign file without depending on the page content.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}
