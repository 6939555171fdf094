// The goods-bill browser as a window: opened from "业务单据", its kinds in the combo, the list of a
// period with its count, lines that follow the bill under the cursor, a kind change that empties
// both lists and builds both grids anew, sorting, the read-only view of a bill, buttons that do
// nothing while no bill is listed, the month's listing on the master's date index, printing,
// export and layouts with their rights, each grid's layout kept under its own table.

#include "bills/purchase/uBillIn.h"
#include "framework/layouts/ModuleMetadata.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/report/FormReport.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/Handlers.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/support/TestServer.h"

#include <QLabel>
#include <QFile>
#include <QUrl>

using ledgers::GoodsBillKind;
using ledgers::TFrmQryBill;
using K = GoodsBillKind;

namespace {

// Fixture for the goods-bill browser. columns() and layout() give two field lists in grid order,
// one read from the screen and one from the stored layout, so comparing them checks both the
// choice and the order of the columns. The browser is opened, listed and moved through helpers of
// the base fixture.
class QryBillWindowTest : public test::BrowserFixture {
protected:
    // Walks the grid's own column collection, so it works with no dataset open, which the tests
    // need right after opening and after a kind change.
    static QStringList columns(qv::TDBGridEh* grid)
    {
        QStringList out;
        for (int i = 0; i < grid->Columns()->Count(); ++i) out << grid->Columns()->GetColumn(i)->FieldName();
        return out;
    }
    // Reads one field of each row by moving the dataset's own cursor. A closed dataset gives the
    // same empty list as an open one without rows, so tests that care about the difference also
    // check isActive().
    static QStringList listed(db::DataSet& ds, const char* field)
    {
        QStringList out;
        if (!ds.isActive()) return out;
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(QString::fromLatin1(field)).asString();
        // Puts the cursor back on the row it stood on. The lines follow the bill under the cursor,
        // so a list read that stayed at the end would change what the next check of the lines
        // sees. No row is restored when there was none.
        if (at > 0) ds.setRecNo(at);
        return out;
    }
    // The columns a grid of the layout shows to this session.
    QStringList layout(const QString& table)
    {
        QStringList out;
        for (const framework::LayoutColumn& c :
             framework::LayoutColumns(db(), table, framework::LayoutFilter::VisibleAndShown))
            out << c.code;
        return out;
    }
    // Marks one right of Admin on this browser as refused. The right is a column name, which SQL
    // cannot take as a bound parameter, so it is pasted into the text and should stay a literal of
    // the test.
    void refuse(const char* right)
    {
        db().execute(QStringLiteral("UPDATE UserModule SET %1 = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmQryBill'")
                         .arg(QString::fromLatin1(right)));
    }
};

} // namespace

TEST_F(QryBillWindowTest, TheMenuItemOpensTheBrowserOnPurchaseReceiptsWithNothingListed)
{
    // The name has to be set before the window opens, because the log row checked further down is
    // expected to carry it.
    core::Session().CurModuleName = QStringLiteral("采购进货单");
    TFrmQryBill* w = openBrowser();
    ASSERT_TRUE(w);
    QStringList items;
    // The order matters as much as the texts: other tests cast a kind to int and use it as the
    // combo's index, so a moved item would select another kind.
    for (int i = 0; i < w->CmbType->count(); ++i) items << w->CmbType->itemText(i);
    EXPECT_EQ(items, (QStringList{"销售订单", "采购订单", "进货入仓单", "进货退货单", "销售出仓单", "销售退货单", "调拨单",
                                  "其他入仓单", "其他出仓单", "盘点单", "领料出仓单", "退料入仓单", "产品入仓单"}));
    EXPECT_EQ(w->CmbType->currentText(), QStringLiteral("进货入仓单"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("单据查询--进货入仓单"));
    EXPECT_EQ(w->MasterTable, QStringLiteral("GoodsIn"));
    EXPECT_EQ(w->BillModule, QStringLiteral("FrmBillIn"));
    // Opening runs no query. The label therefore still has its first wording without a number,
    // which differs from the text after a find with no result, "单据数量:0".
    EXPECT_FALSE(w->AdoqBillMast.isActive());
    EXPECT_EQ(w->LbBillQty->text(), QStringLiteral("共计单据数:"));
    // Both grids already have their columns although no dataset is open, since the columns come
    // from the stored layout and not from a result.
    EXPECT_EQ(columns(w->DBGridEh1), layout("GoodsIn"));
    EXPECT_EQ(columns(w->DBGridEh2), layout("DetailGsIn"));
    // The log names the module last opened, the browser names none of its own.
    EXPECT_EQ(test::Rows(db(), "SELECT ModuleCode || '|' || Type FROM SystemLog ORDER BY LogId DESC LIMIT 1"),
              QStringList{"采购进货单|进入"});
    // A refused browse right opens nothing.
    closeAll();
    db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmQryBill'");
    // The answer is queued before the opening, because the refusal is shown while openBrowser()
    // runs and needs its reply there.
    script.answer(QMessageBox::Ok);
    EXPECT_EQ(openBrowser(), nullptr);
    EXPECT_EQ(script.texts(), QStringList{"对不起,你没有查询权限!"});
}

TEST_F(QryBillWindowTest, AFindListsThePeriodsBillsAndTheLinesFollowTheCursor)
{
    const QString first = test::SaveBill(db(), test::TwoLineBill(K::Sale), false);
    // Three lines against the two of the first bill, so lines left over from the wrong bill show
    // up in the comparison.
    test::FixtureBill other{K::Sale, {{"G1", 1, 12}, {"G2", 2, 6}, {"SV", 1, 30}}};
    const QString second = test::SaveBill(db(), other, false);
    test::FixtureBill february{K::Sale, {{"G1", 1, 12}}};
    // Outside the period from 1 to 15 March that the list helper uses, so the first find gives 2
    // bills, and 3 once the start is moved back to 1 February.
    february.date = QDate(2024, 2, 20);
    test::SaveBill(db(), february, false);

    TFrmQryBill* w = list(K::Sale);
    EXPECT_EQ(listed(w->AdoqBillMast, "BillNo"), (QStringList{first, second}));
    EXPECT_EQ(w->LbBillQty->text(), QStringLiteral("单据数量:2"));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    // The names come from joined tables: the bill stores codes, and the browser shows the client's
    // and the handler's names beside them.
    EXPECT_EQ(w->AdoqBillMast.fieldByName("ClientName").asString(), QStringLiteral("客户甲"));
    EXPECT_EQ(w->AdoqBillMast.fieldByName("OperationerName").asString(), QStringLiteral("王五"));
    EXPECT_EQ(listed(w->AdoqBillDlt, "GoodsName"), (QStringList{"螺丝", "螺母"}));
    EXPECT_EQ(listed(w->AdoqBillDlt, "StorageName"), (QStringList{"一号仓", "一号仓"}));
    // Moving the cursor is the sole action here; no find is made before the lines are read again.
    select(w, second);
    EXPECT_EQ(listed(w->AdoqBillDlt, "GoodsName"), (QStringList{"螺丝", "螺母", "安装费"}));

    // A second find replaces the list; the lines are those of its first bill.
    list(K::Sale, [](ledgers::TFrmBillListCond& d) { d.DateFrom->setDate(QDate(2024, 2, 1)); });
    // Just the start date moved, so the bill of 20 February joins the two of March: 2 + 1 = 3.
    EXPECT_EQ(w->LbBillQty->text(), QStringLiteral("单据数量:3"));
    // The cursor stood on the second bill before this find. It is now back at the top, where the
    // first bill still stands although the February bill has the earlier date.
    EXPECT_EQ(w->AdoqBillMast.fieldByName("BillNo").asString(), first);
    EXPECT_EQ(listed(w->AdoqBillDlt, "GoodsName"), (QStringList{"螺丝", "螺母"}));
    // Nothing in the period: both lists empty, the count 0.
    list(K::Sale, [](ledgers::TFrmBillListCond& d) { d.DateFrom->setDate(QDate(2024, 3, 14)); });
    EXPECT_EQ(w->LbBillQty->text(), QStringLiteral("单据数量:0"));
    // The lines of the bill shown before must go too, or they would stand under an empty list.
    EXPECT_TRUE(w->AdoqBillDlt.isEmpty());
    // A cancelled dialog changes nothing.
    list(K::Sale);
    // The find just before brought the list back to two bills, so a cancel that emptied it or ran
    // a query with other dates would be seen.
    script.dialog<ledgers::TFrmBillListCond>([](ledgers::TFrmBillListCond& d) { d.BtCancel->click(); });
    w->BtFind->click();
    EXPECT_EQ(w->LbBillQty->text(), QStringLiteral("单据数量:2"));
    EXPECT_EQ(listed(w->AdoqBillMast, "BillNo").size(), 2);

    // A title click sorts ascending, and again ascending.
    qv::TQvColumn* number = nullptr;
    // The column is looked up by field name, since its position depends on the stored layout.
    for (int i = 0; i < w->DBGridEh1->Columns()->Count(); ++i)
        if (w->DBGridEh1->Columns()->GetColumn(i)->FieldName() == u"BillNo") number = w->DBGridEh1->Columns()->GetColumn(i);
    ASSERT_TRUE(number);
    // A sort that switched direction would give second, first on the second pass; the same order
    // is expected both times.
    for (int click = 0; click < 2; ++click) {
        w->DBGridEh1TitleClick(number);
        EXPECT_EQ(listed(w->AdoqBillMast, "BillNo"), (QStringList{first, second}));
    }
}

TEST_F(QryBillWindowTest, AKindChangeEmptiesBothListsAndBuildsBothGridsAnew)
{
    test::SaveBill(db(), test::TwoLineBill(K::Sale), false);
    // Stored in the same period as the sale, so the later listing of orders also proves that a
    // kind reads its own table.
    const QString order = test::SaveBill(db(), test::TwoLineBill(K::PurchaseOrder), false);
    TFrmQryBill* w = list(K::Sale);
    ASSERT_EQ(w->AdoqBillMast.recordCount(), 1);
    w->CmbType->setCurrentIndex(int(K::Transfer));
    // The handler is called directly with the index just set, so the combo and the kind handed
    // over agree. No find follows, which is why the next checks see closed datasets.
    w->CmbTypeClick(int(K::Transfer));
    EXPECT_FALSE(w->AdoqBillMast.isActive());
    EXPECT_FALSE(w->AdoqBillDlt.isActive());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("单据查询--调拨单"));
    // Column lists of the new kind, built before any transfer is listed. Both grids are compared,
    // as each has a layout table of its own.
    EXPECT_EQ(columns(w->DBGridEh1), layout("GoodsMove"));
    EXPECT_EQ(columns(w->DBGridEh2), layout("DetailGsM"));
    EXPECT_EQ(w->LbBillQty->text(), QStringLiteral("单据数量:1")) << "the count keeps its text until the next find";

    // A purchase order's supplier is a row of Client, as a purchase bill's.
    w = list(K::PurchaseOrder);
    // The title's wording is not the combo's: the item reads "采购订单", the title "进货订单". Building
    // one from the other would break this check.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("单据查询--进货订单"));
    EXPECT_EQ(listed(w->AdoqBillMast, "BillNo"), QStringList{order});
    EXPECT_EQ(w->AdoqBillMast.fieldByName("SupplierName").asString(), QStringLiteral("供应商甲"));
}

TEST_F(QryBillWindowTest, WithNoBillListedTheButtonsDoNothing)
{
    TFrmQryBill* w = openBrowser();
    // Taken after the browser is open, because opening a module writes a row to SystemLog, and
    // that row must not count as a change made by the buttons.
    const auto before = test::SnapshotTables(db());
    // First pass with the list never opened, so the handlers meet a closed dataset. The pass
    // further down meets one that was queried and found nothing; both have to be harmless.
    for (QPushButton* b : {w->SbtCheck, w->SbtCheckt, w->BtChong, w->SbtLook}) b->click();
    list(K::Sale); // nothing in the period
    for (QPushButton* b : {w->SbtCheck, w->SbtCheckt, w->BtChong, w->SbtLook}) b->click();
    // The script is not cleared in between, so a message from any of the eight clicks would raise
    // this count.
    EXPECT_TRUE(script.shown().size() == 1) << "only the condition dialog";
    // The one window is the browser itself: SbtLook has opened no bill.
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(QryBillWindowTest, ADoubleClickOpensTheBillInItsOwnWindowReadOnly)
{
    const QString number = test::SaveBill(db(), test::TwoLineBill(K::Purchase), false);
    TFrmQryBill* w = list(K::Purchase);
    // Runs the grid's double-click handler with the grid as its sender, without a mouse event. The
    // bill opened is the one under the cursor, here the single one listed.
    w->DBGridEh1->OnDblClick(w->DBGridEh1);
    auto* bill = find<bills::TFrmBillIn>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), number);
    EXPECT_EQ(bill->AdoqBillDlt.recordCount(), 2);
    // The browser's opening leaves add, edit, delete and copy to the window.
    EXPECT_TRUE(bill->BtEdit->isEnabled());
    EXPECT_TRUE(bill->BtCopy->isEnabled());
}

TEST_F(QryBillWindowTest, AMonthsListingSearchesTheMastersDateIndex)
{
    // EXPLAIN QUERY PLAN and the wording of its steps belong to SQLite, so the test has no meaning
    // on a database server.
    SKIP_QUERY_PLAN_ON_SERVER();
    for (const ledgers::GoodsBillType& t : ledgers::GoodsBillTypes()) {
        SCOPED_TRACE(t.Item.toStdString());
        // The condition is made by each kind's own dialog and not written by hand, so the plan is
        // that of the statement a user's find would run with the dialog's default period.
        const std::unique_ptr<framework::TFrmBaseCond> made = t.Dialog(nullptr);
        // The cast to a reference throws when a kind has a dialog of another type, which ends the
        // test instead of reading a wrong object.
        auto& dialog = dynamic_cast<ledgers::TFrmBillListCond&>(*made);
        dialog.LineTable = t.DetailTable;
        // No dialog is shown. The two handlers are called in the order a user would cause them,
        // showing and then confirming, and the second leaves the condition in WhereText.
        dialog.FormShow();
        dialog.BtConfirmClick();
        QString sql = t.MasterSelect();
        db::Params params;
        // Adds the clause to the end of the text and its values to params. The ORDER BY therefore
        // has to be joined on afterwards, as in the next line.
        db::Condition::appendWhere(&sql, &params, dialog.WhereText);
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql + QStringLiteral(" ORDER BY a.BillNo"));
        plan.bindAll(params);
        // Column 3 of SQLite's plan rows is the readable detail, such as "SEARCH a USING INDEX
        // GoodsIn_Dates".
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        // The first step is the outer loop of the join. With the master's date index there, the
        // rows of the period alone are followed into the joined tables; a scan in this place would
        // read the whole master.
        EXPECT_TRUE(steps.first().contains(QStringLiteral("INDEX %1_Dates").arg(t.MasterTable)))
            << steps.join(u'\n').toStdString();
    }
}

TEST_F(QryBillWindowTest, PrintingExportAndLayoutsNeedTheirRightsAndKeepEachGridsTable)
{
    test::SaveBill(db(), test::TwoLineBill(K::Sale), false);
    core::Session().AcctSettings.ReportTitle = QStringLiteral("测试商贸有限公司");
    TFrmQryBill* w = list(K::Sale);

    QStringList texts;
    // Registered before N4Click, which shows the preview and returns once it is closed. The lambda
    // holds texts and w by reference, and both outlive that call.
    script.dialog<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        texts = w->PrintDBGridEh1->prepare().pages.first().texts();
        preview.CloseClick();
    });
    w->N4Click();
    // One text from each source of the page: the account's report title, the window title, the
    // date line and a cell of the list. contains() on a string list wants a whole text element,
    // not a part of one.
    for (const char* expected : {"测试商贸有限公司", "单据查询--销售出仓单", "日期: 从2024-03-01 到 2024-03-15", "客户甲"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << texts.join('|').toStdString();

    script.external(true);
    w->N7Click();
    // Asserted before the text is used as a file URL, since the next line deletes the file it
    // names. The export writes a real file that would otherwise be left on disk.
    ASSERT_EQ(script.shown().last().kind, ui::ShownBox::External);
    QFile::remove(QUrl(script.shown().last().text).toLocalFile());

    // A widened line column is saved for the line table alone.
    const QStringList masterWidths =
        test::Rows(db(), "SELECT ColumnsCode || ':' || ColumnsLength FROM TableStructure WHERE TableCode = 'GoodsOut' "
                         "ORDER BY TableOrder");
    // Both layouts lie in TableStructure and differ by TableCode alone, so saving one grid under
    // the other's code would show in one of the two queries below.
    w->DBGridEh2->Columns()->GetColumn(2)->SetWidth(233);
    const QString widened = w->DBGridEh2->Columns()->GetColumn(2)->FieldName();
    w->N2Click();
    EXPECT_EQ(db().scalar("SELECT ColumnsLength FROM TableStructure WHERE TableCode = 'DetailGsO' AND ColumnsCode = :c",
                          {{":c", widened}})
                  .toInt(),
              233);
    EXPECT_EQ(test::Rows(db(), "SELECT ColumnsCode || ':' || ColumnsLength FROM TableStructure "
                               "WHERE TableCode = 'GoodsOut' ORDER BY TableOrder"),
              masterWidths);

    // Without the rights nothing is printed, exported or laid out.
    refuse("RPrint");
    // The rights are withdrawn while the browser stays open and after a successful print and save,
    // so the refusals below show that the rights are read at each call and not once at opening.
    refuse("RFace");
    // Taken after the two updates, which would otherwise appear as differences themselves.
    const auto before = test::SnapshotTables(db());
    // Three handlers depend on RPrint and three on RFace; the export through N7Click is refused
    // with the printing message.
    const struct {
        void (TFrmQryBill::*handler)();
        const char* text;
    } refused[] = {
        {&TFrmQryBill::N1Click, "对不起,你没有打印权限!"},
        {&TFrmQryBill::N4Click, "对不起,你没有打印权限!"},
        {&TFrmQryBill::N7Click, "对不起,你没有打印权限!"},
        {&TFrmQryBill::N2Click, "对不起,你没有表格列权限!"},
        {&TFrmQryBill::N3Click, "对不起,你没有表格列权限!"},
        {&TFrmQryBill::MDIBaseQueryN5Click, "对不起,你没有表格列权限!"},
    };
    for (const auto& r : refused) {
        // Clears the record of the handler before, so the comparison sees exactly one message per
        // handler.
        script.clear();
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { (w->*r.handler)(); });
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(r.text)});
    }
    // Changing a width on screen writes nothing by itself; it was N2Click that stored the 233
    // above.
    w->DBGridEh2->Columns()->GetColumn(2)->SetWidth(99);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}
