// The assembly and disassembly bill as the workshop uses it: opened from the main-menu item
// "组拆单" with its two grids, both filled from a recipe through "调配料单(&O)", lines typed into
// the upper grid, saved, edited and deleted through the window's buttons; the upper grid's own
// layout commands; the bill printed with each product's out-lines under it.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "bills/reports/uReport.h"
#include "core/uMain.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockMenu.h"
#include "stock/production/uBillComb.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/stock/support/StockWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using stock::TFrmBillComb;

namespace {

// Drives the assembly window through its own controls and data sets, then checks the screen, the
// stock rows, the ledger and the printed pages. The upper grid of materials going out is DBGrid2,
// with AdoqBillDlt1, OutLines() and layout DetailComb1; the lower grid of products coming in is
// DBGrid1, with AdoqBillDlt, ScreenLines() and DetailComb2. State reads 1 on a new unsaved bill, 2
// during an edit and 0 once saved. Answers and dialog handlers are queued in script before the
// click that opens the dialog. The expected figures follow from the rows seeded in AddRows, so
// changing a seed means recalculating them.
class CombWindowTest : public test::StockWindowFixture {
protected:
    // PutStock takes quantity, unit cost and sum, the order StockText prints them in: apples are
    // 10 at 5, worth 50. P1 gets no stock row here, which decides how the stock table looks after
    // a delete.
    void AddRows() override
    {
        // The purchase price 20 differs from the recipe's 12, so a product line priced 12 shows
        // that the recipe's price was taken.
        db().execute("insert into Goods (Id, Name, Unit, InPrice) values ('P1', '果篮', '个', 20)");
        test::PutStock(db(), "A1", "A", 10, 5, 50);
        test::PutStock(db(), "A2", "C", 5, 3, 15);
        // The recipe of P1: 2 apples from A and half a banana from C, product price 12.
        db().execute("insert into GoodsMix (BillNo, Dates, ProcGoodsId, ProcQty, ProcPrice) "
                     "values ('PL24031500001', '2024-03-15', 'P1', 1, 12)");
        // Quantities are for one product, as ProcQty is 1, and the import multiplies them by the
        // batch. The bananas lie in C while header() sets A as out storage, so a line that keeps C
        // proves the recipe's storage wins over the header's.
        db().execute("insert into DetailGsMix (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) values "
                     "('PL24031500001', 1, 'A1', 'A', 2, 5, 10), ('PL24031500001', 2, 'A2', 'C', 0.5, 3, 1.5)");
    }
    TFrmBillComb* open() { return openItem<TFrmBillComb>("NComb"); }
    // Fills what a save demands besides the lines: both storages and the clerk. CurStorageNo is
    // assigned by hand and has to name the same storage as EditStorageIn.
    void header(TFrmBillComb* w)
    {
        w->EditStorageOut->SetCodeAndName("A", QStringLiteral("一号仓"));
        w->EditStorageIn->SetCodeAndName("B", QStringLiteral("二号仓"));
        w->CurStorageNo = "B";
        w->EditClerk->SetCodeAndName("Y1", QStringLiteral("王五"));
    }
    // Imports the recipe the picker stands on when it opens, multiplied by batch. The lines are
    // added to those already in the bill, so a second import extends it.
    void importRecipe(TFrmBillComb* w, const char* batch)
    {
        // Registered before the click below, because the picker opens inside that click and the
        // handler has to be waiting for it.
        script.dialog<sales::TFrmSelectMixBill>([batch](sales::TFrmSelectMixBill& d) {
            EXPECT_FALSE(d.EditBatch->isHidden());
            d.EditBatch->setText(batch);
            d.bt_okClick();
        });
        w->BtOrder->click();
    }
    // Writes each line as goods code and storage code run together, then quantity*price=sum. %g
    // drops trailing zeros, so 8 apples from A at 5 become "A1A 8*5=40".
    static QString linesText(const QList<bills::BillRecord>& lines)
    {
        QStringList out;
        for (const bills::BillRecord& l : lines)
            out << l.text("GoodsId") + l.text("StorageNo") + QString::asprintf(" %g*%g=%g", l.number("Quantity"),
                                                                              l.number("Price"), l.number("Sums"));
        return out.join(", ");
    }
    // Returns null when the grid has no column for the field; the layout test relies on this to
    // tell that a column was hidden.
    qv::TColumnEh* column(qv::TDBGridEh* grid, const QString& field)
    {
        for (int i = 0; i < grid->Columns()->Count(); ++i)
            if (grid->Columns()->GetColumn(i)->FieldName() == field) return grid->Columns()->GetColumn(i);
        return nullptr;
    }
};

} // namespace

TEST_F(CombWindowTest, ARecipeFillsBothGridsAndTheSavePostsThemAndTheDeleteUndoesThem)
{
    const auto start = test::SnapshotTables(db());
    TFrmBillComb* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LbCaption->text(), "组 拆 单");
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->BtOrder->text(), "调配料单(&O)");
    EXPECT_TRUE(column(w->DBGrid2, "GoodsId") && column(w->DBGrid1, "GoodsId"));
    header(w);
    importRecipe(w, "4");
    // Batch 4 gives 4 x 2 = 8 apples and 4 x 0.5 = 2 bananas.
    EXPECT_EQ(linesText(w->OutLines()), "A1A 8*5=40, A2C 2*3=6");
    EXPECT_EQ(linesText(w->ScreenLines()), "P1B 4*12=48");
    // Quantity out is 8 + 2 = 10 and amount out 40 + 6 = 46. The amount in is 4 x 12 = 48: the
    // product is valued at the recipe price, not at the cost of its materials.
    EXPECT_EQ(w->Edit3->text(), "10");
    EXPECT_EQ(w->Edit4->text(), "46");
    EXPECT_EQ(w->Edit2->text(), "48");

    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    EXPECT_TRUE(no.startsWith("ZC"));
    // 10 - 8 = 2 apples remain at cost 5, worth 10; the unit cost does not move when goods go out.
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "2/5/10");
    EXPECT_EQ(test::StockText(db(), "A2", "C"), "3/3/9");
    EXPECT_EQ(test::StockText(db(), "P1", "B"), "4/12/48");
    EXPECT_EQ(test::joined(db(), "select TotalInSum, TotalOutSum, Clerk from GoodsComb"), "48/46/Y1");
    // The product's receipt is written to the ledger ahead of the two material issues, although
    // the materials stand in the upper grid.
    EXPECT_EQ(test::joined(db(), "select OpType from GsInOutDlt order by Id", {}, "/", ","),
              "组拆入仓,组拆出仓,组拆出仓");
    // Shown again with both grids and the header storages of their first lines.
    EXPECT_EQ(w->AdoqBillDlt1.rowCount(), 2);
    EXPECT_EQ(w->EditStorageOut->text(), "一号仓");
    EXPECT_EQ(w->EditStorageIn->text(), "二号仓");

    // Printed: the in-lines, the header and the out-lines as the second data set.
    w->ADOqPrint.open();
    EXPECT_EQ(w->ADOqPrint.fieldByName("经办人").asString(), "王五");
    EXPECT_EQ(w->ADOqPrint.fieldByName("总金额").asFloat(), 48);
    w->ADOqPrintDlt.open();
    EXPECT_EQ(w->ADOqPrintDlt.rowCount(), 1);
    EXPECT_EQ(w->ADOqPrintDlt.fieldByName("序号").asInteger(), 1);
    w->ADOqPrintDlt1.open();
    ASSERT_EQ(w->ADOqPrintDlt1.rowCount(), 2);
    EXPECT_EQ(w->ADOqPrintDlt1.fieldByName("入仓序号").asInteger(), 1);
    EXPECT_EQ(w->ADOqPrintDlt1.fieldByName("商品名称").asString(), "苹果");

    // texts() is compared as a whole list below, so what earlier dialogs recorded has to go first.
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(script.texts(), QStringList{"是否确定删除此单据？"});
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    EXPECT_EQ(test::StockText(db(), "A2", "C"), "5/3/15");
    // one() returns text, so + joins the four counts into "0000" instead of adding them.
    EXPECT_EQ(one("select count(*) from GoodsComb") + one("select count(*) from DetailComb1") +
                  one("select count(*) from DetailComb2") + one("select count(*) from GsInOutDlt"),
              "0000");
    // The product's stock row stays, emptied.
    EXPECT_EQ(test::StockText(db(), "P1", "B"), "0/12/0");
    // P1 had no stock row at the start and now has one with quantity 0, so the stock table cannot
    // equal its first snapshot. The test that stocks P1 beforehand can compare whole tables.
    EXPECT_NE(start.value("GoodsStock"), test::SnapshotTables(db()).value("GoodsStock"));
}

TEST_F(CombWindowTest, LinesTypedIntoTheUpperGridTakeTheOutStorageAndAnUnchangedEditKeepsTheStock)
{
    TFrmBillComb* w = open();
    ASSERT_TRUE(w);
    header(w);
    // Setting GoodsId is enough to bring in price and storage, before any quantity is given.
    w->AdoqBillDlt1.append();
    w->AdoqBillDlt1.fieldByName("GoodsId").setText("A1");
    EXPECT_EQ(w->AdoqBillDlt1.fieldByName("Price").asFloat(), 5); // the stock cost in the out storage
    EXPECT_EQ(w->AdoqBillDlt1.fieldByName("StorageNo").asString(), "A");
    w->AdoqBillDlt1.edit();
    w->AdoqBillDlt1.fieldByName("Quantity").setText("2");
    w->AdoqBillDlt1.post();
    EXPECT_EQ(w->AdoqBillDlt1.fieldByName("Sums").asFloat(), 10);

    // Out-lines alone assemble nothing.
    script.answer(QMessageBox::Ok);
    // The refusal leaves the bill new with its out-line in place, so the product can be added to
    // the same bill below.
    w->BtSave->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(script.texts(), QStringList{"请输入业务明细数据,否则不能保存!"});

    // No quantity is typed, and the stock of 1 at 12 after the save shows that a new line starts
    // with quantity 1.
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText("A2");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "B");
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Price").setText("12");
    w->AdoqBillDlt.post();
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "8/5/40");
    EXPECT_EQ(test::StockText(db(), "A2", "B"), "1/12/12");
    // Receipts carry InCostSum and issues fall back to OutCostSum, giving 12 for the bananas and
    // 10 for the apples. Id sets the order but stays out of the text, so a resave may renumber
    // rows and still match.
    const QString ledgerRows = "select OpType, GoodsId, StorageNo, ifnull(InCostSum, OutCostSum) from GsInOutDlt order by Id";
    const QString ledger = test::formatted(db(), ledgerRows, "%1%2%3%4", {}, ",");
    EXPECT_EQ(ledger, "组拆入仓A2B12,组拆出仓A1A10");

    // Saving without a change has to take back the old posting before making the new one;
    // otherwise apples would drop from 8 to 6.
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "8/5/40");
    EXPECT_EQ(test::StockText(db(), "A2", "B"), "1/12/12");
    EXPECT_EQ(test::formatted(db(), ledgerRows, "%1%2%3%4", {}, ","), ledger);
    EXPECT_TRUE(test::StockAgainstLedger(db()).isEmpty());
}

TEST_F(CombWindowTest, ASaveAnEditOfBothGridsAndTheDeleteLeaveEveryTableAsItWas)
{
    // With a P1 row present the delete can restore the stock table exactly. Its cost equals the
    // recipe price, so the average stays (12 + 48) / 5 = 12. The snapshot has to follow this line.
    test::PutStock(db(), "P1", "B", 1, 12, 12);
    const auto start = test::SnapshotTables(db());
    TFrmBillComb* w = open();
    ASSERT_TRUE(w);
    header(w);
    importRecipe(w, "4");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);

    // Fewer products from fewer apples.
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->AdoqBillDlt.first();
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("3");
    w->AdoqBillDlt.post();
    w->AdoqBillDlt1.first();
    w->AdoqBillDlt1.edit();
    w->AdoqBillDlt1.fieldByName("Quantity").setText("6");
    w->AdoqBillDlt1.post();
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // 1 in stock beforehand plus the edited 3 makes 4 at 12; the 4 of the first save no longer
    // counts.
    EXPECT_EQ(test::StockText(db(), "P1", "B"), "4/12/48");
    // Counted from the original stock: 10 - 6 = 4, not 2 - 6.
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "4/5/20");

    script.clear();
    script.answer(QMessageBox::Ok); // "是否确定删除此单据？"
    w->BtDelete->click();
    ASSERT_EQ(one("select count(*) from GoodsComb"), "0");
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

TEST_F(CombWindowTest, TheUpperGridKeepsItsOwnLayoutThroughItsOwnCommands)
{
    TFrmBillComb* w = open();
    ASSERT_TRUE(w);
    const QStringList items = [&] {
        QStringList t;
        for (QAction* a : w->PopupMenu6->actions()) t << a->text();
        return t;
    }();
    EXPECT_EQ(items, (QStringList{"下表格保存", "下表格控制", "上表格保存", "上表格控制"}));
    const QString lowerWidths = "select ColumnsLength from TableStructure where TableCode = 'DetailComb2' order by Id";
    // Taken before the upper layout is saved, as the baseline that shows the save left the lower
    // grid's widths alone.
    const QString lower = test::joined(db(), lowerWidths, {}, "/", ",");

    column(w->DBGrid2, "GoodsName")->SetWidth(222);
    w->Nbgsave1->trigger();
    EXPECT_EQ(one("select ColumnsLength from TableStructure where TableCode = 'DetailComb1' and ColumnsCode = 'GoodsName'"),
              "222");
    EXPECT_EQ(test::joined(db(), lowerWidths, {}, "/", ","), lower);

    script.dialog<framework::TFrmSetInterfaceT>([](framework::TFrmSetInterfaceT& d) {
        EXPECT_EQ(d.LayoutCode, "DetailComb1");
        ASSERT_TRUE(d.ADOQuery1.locate("ColumnsCode", "Model"));
        d.ADOQuery1.edit();
        d.ADOQuery1.fieldByName("IsVisible").setAsBoolean(false);
        d.ADOQuery1.post();
        d.BtOkClick();
    });
    w->Nbgshow1->trigger();
    // A hidden column leaves the grid's column list altogether, so the lookup finds nothing; the
    // lower grid still has its own Model column.
    EXPECT_FALSE(column(w->DBGrid2, "Model"));
    EXPECT_TRUE(column(w->DBGrid1, "Model"));
}

TEST_F(CombWindowTest, EachProductPrintsWithTheOutLinesTakenOutForItOnEveryPrintPath)
{
    // A second product whose recipe shares both materials with the first one's.
    db().execute("insert into Goods (Id, Name, Unit, InPrice) values ('P2', '礼盒', '个', 30)");
    // With both materials shared, the out-lines hold apples and bananas twice, and just their
    // order on the page shows which product they belong to.
    db().execute("insert into GoodsMix (BillNo, Dates, ProcGoodsId, ProcQty, ProcPrice) "
                 "values ('PL24031500002', '2024-03-15', 'P2', 1, 15)");
    db().execute("insert into DetailGsMix (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) values "
                 "('PL24031500002', 1, 'A1', 'A', 1, 5, 5), ('PL24031500002', 2, 'A2', 'C', 1, 3, 3)");
    // QFile::copy does not create directories, so the report folder has to exist before the
    // template is copied.
    QDir().mkpath(installation.folder() + "report");
    ASSERT_TRUE(QFile::copy(installation.stageFile("report/GoodsComb.rmf"), installation.folder() + "report/GoodsComb.rmf"));
    TFrmBillComb* w = open();
    ASSERT_TRUE(w);
    header(w);
    importRecipe(w, "1");
    script.dialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
        // A failing ASSERT inside a lambda leaves the lambda alone, not the test, and bt_okClick
        // is then skipped.
        ASSERT_TRUE(d.AdoqMix.locate("BillNo", "PL24031500002"));
        d.bt_okClick();
    });
    w->BtOrder->click();
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);

    // The goods names as the page shows them, top to bottom: each product, then its materials.
    const QStringList names{QStringLiteral("果篮"), QStringLiteral("礼盒"), QStringLiteral("苹果"), QStringLiteral("香蕉")};
    // Keeps the four goods names in page order and drops other text, so headings and figures do
    // not affect the comparison.
    auto printed = [&](const report::PreparedReport& r) {
        QStringList out;
        for (const report::PreparedPage& page : r.pages)
            for (const QString& t : page.texts())
                if (names.contains(t)) out << t;
        return out;
    };
    const QStringList expected{"果篮", "苹果", "香蕉", "礼盒", "苹果", "香蕉"};

    // "打印(&P)": the report manager has the out-lines too.
    script.dialog<bills::TFrmReport>([&](bills::TFrmReport& d) {
        ASSERT_TRUE(d.PrepareCurrent());
        EXPECT_EQ(printed(d.Report().prepared()), expected);
        EXPECT_EQ(d.Report().prepared().unresolved, QStringList());
        d.BtExitClick();
    });
    w->BtPrint->click();
    // "报表预览" of the print button's menu.
    script.dialog<report::PreviewDialog>([](report::PreviewDialog& p) { p.CloseClick(); });
    // The preview is merely closed; the pages are read afterwards from RMReport1, which still
    // holds them.
    w->PopupMenu2->actions().value(0)->trigger();
    EXPECT_EQ(printed(w->RMReport1->prepared()), expected);
}

TEST_F(CombWindowTest, TheSaveAsksForBothStoragesAndAStockCostAboveZero)
{
    TFrmBillComb* w = open();
    ASSERT_TRUE(w);
    header(w);
    importRecipe(w, "1");
    const struct Case {
        const char* name;
        // Spoils one condition of an otherwise complete bill, so the refusal can be put down to
        // that condition.
        std::function<void()> set;
        const char* refusal;
    } cases[] = {
        {"no out storage", [&] { w->EditStorageOut->SetCodeAndName("", ""); }, "请输入出货仓,否则不能保存!"},
        {"no in storage", [&] { w->EditStorageIn->SetCodeAndName("", ""); }, "请输入入货仓,否则不能保存!"},
        {"apples at no cost", [&] { db().execute("update GoodsStock set CostPrice = 0 where GoodsId = 'A1'"); },
         "A1库存成本价(0)小于等于0不能保存,请先到\"库存调价(成本)\"调整成本价?"},
        {"apples below zero", [&] { db().execute("update GoodsStock set CostPrice = -1.5 where GoodsId = 'A1'"); },
         "A1库存成本价(-1.5)小于等于0不能保存,请先到\"库存调价(成本)\"调整成本价?"},
    };
    const auto before = test::SnapshotTables(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and its lines, so header and cost are restored before
        // c.set(); in the reverse order the reset would undo the spoiled value.
        header(w);
        db().execute("update GoodsStock set CostPrice = 5 where GoodsId = 'A1'");
        c.set();
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BtSave->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(w->State, 1);
    }
    // The last case left the cost at -1.5; without this the comparison would report the test's own
    // update instead of what a refused save wrote.
    db().execute("update GoodsStock set CostPrice = 5 where GoodsId = 'A1'");
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    // Told not to hint, the cost is not asked about.
    core::Session().AcctSettings.IsNoHint = true;
    // The same zero cost was refused in the third case; with IsNoHint set the bill is saved.
    db().execute("update GoodsStock set CostPrice = 0 where GoodsId = 'A1'");
    header(w);
    w->BtSave->click();
    core::Session().AcctSettings.IsNoHint = false;
    EXPECT_EQ(w->State, 0);
}

TEST_F(CombWindowTest, WithoutTheRightToSeeCostsNeitherAmountTotalIsShown)
{
    core::Session().ShowCostColumns = false;
    TFrmBillComb* w = open();
    // The window took the right while opening. It is given back before the ASSERT, which would
    // return on failure and leave it switched off.
    core::Session().ShowCostColumns = true;
    ASSERT_TRUE(w);
    for (QLineEdit* total : {w->Edit2, w->Edit4}) EXPECT_TRUE(total->isHidden());
    // Both panels have an amount label with the same caption, so the labels are found by text
    // within each panel.
    for (QWidget* panel : {w->Panel4, w->Panel6})
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("金额合计:")) EXPECT_TRUE(l->isHidden());
    // The quantity totals stay.
    for (QLineEdit* total : {w->Edit1, w->Edit3}) EXPECT_FALSE(total->isHidden());
}
