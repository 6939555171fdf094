// The purchase query windows as the user drives them from 【查帐】 > 进货报表: re-query, drill-down
// from every summary into its line window, the bill behind a row, the order window's completion
// switch, the discount window, printing and the Excel export.

#include "bills/purchase/uBillIn.h"
#include "sales/orders/uOrderIn.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/office/ExcelGridExport.h"
#include "platform/report/FormReport.h"
#include "platform/report/PreviewDialog.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryBuyBackGoods.h"
#include "queries/purchase/uQryBuyBackSupplier.h"
#include "queries/purchase/uQryInBack.h"
#include "queries/purchase/uQryInDept.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/purchase/uQryInOperationer.h"
#include "queries/purchase/uQryInOperationerDlt.h"
#include "queries/purchase/uQryInOrder.h"
#include "queries/purchase/uQryInSupplier.h"
#include "queries/purchase/uQryInSupplierDec.h"
#include "queries/purchase/uQryInSupplierDlt.h"
#include "tests/queries/support/QueryWindowFixture.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using queries::TFrmInCondDlt;

namespace {

// Drives the purchase query windows through their menu items and compares rows, captions, footers
// and the windows opened from them with the fixture's known bills. A menu item raises the
// condition dialog, the confirmed condition fills a window, and a drill, re-query, print or export
// then starts from that window. A dialog's answer is queued before the action that raises it,
// since the results are read right after that action returns. The tests share one set of bills, so
// a change to a bill's amount moves the expected figures of several tests.
class PurchaseWindowsTest : public test::QueryWindowFixture {
protected:
    // Fills the field without confirming: pressItem presses the button after this callback,
    // whereas the handlers given to script.dialog below have to press it themselves.
    void brand(TFrmInCondDlt& d) { d.EditBrand->setText(QStringLiteral("华牌")); }
    // The sum of a column over the window's rows.
    static double total(framework::TMDIBaseQuery* w, const QString& field)
    {
        double sum = 0;
        for (const QString& v : rows(w, {field})) sum += v.toDouble();
        return sum;
    }
};

// In each DrillCase the lines are "<last digit of the bill number>:<goods>"; a return line's bill
// is the return JT24031500001.
struct DrillCase {
    const char* item;
    const char* summary;         // the summary window's class
    const char* keyColumn;
    // Converted with fromUtf8, because the department key is Chinese text; the column and class
    // names are plain ASCII and go through fromLatin1.
    const char* key;             // the row drilled from
    int button;                  // which drill button (0: "查看明细" or "进货明细", 1: "退货明细")
    const char* detail;          // the detail window's class
    // Compared as a list, so the order of the detail rows counts as well as their content.
    QStringList lines;           // what the detail window lists
    // Has to fit the button: the two windows that set purchases against returns total the lines of
    // button 0 in InSum and those of button 1 in BackSum.
    const char* sumColumn;       // the summary's column that totals the lines' Sums
};

} // namespace

// Checks a drill from both ends: the detail window must list the expected lines, and their Sums
// must add up to the figure in the summary row it came from. For supplier K1 under 华牌 the lines
// are 1:G1, 1:G2 and 5:G2, and they total the 62 that the supplier summary shows for K1.
TEST_F(PurchaseWindowsTest, EachSummaryDrillsIntoItsLinesUnderTheSameConditionAndKey)
{
    // Every case runs under the brand 华牌 (G1 and G2 only) so the drill keeps the dialog's filter.
    const DrillCase cases[] = {
        {"NQryInGoods", "TFrmINGoods", "GoodsId", "G1", 0, "TFrmINGoodsDlt", {"1:G1", "2:G1"}, "Sums"},
        {"NQryInSupplier", "TFrmINSupplier", "Supplier", "K1", 0, "TFrmINSupplierDlt", {"1:G1", "1:G2", "5:G2"}, "Sums"},
        {"NQryInOperationer", "TFrmINOperationer", "Operationer", "Y2", 0, "TFrmINOperationerDlt", {"2:G1"}, "Sums"},
        {"NQryInDept", "TFrmINDept", "Department", "采购部", 0, "TFrmINGoodsDlt", {"1:G1", "1:G2", "5:G2"}, "Sums"},
        {"N68", "TFrmBuyBackGoods", "GoodsId", "G2", 0, "TFrmINGoodsDlt", {"1:G2", "5:G2"}, "InSum"},
        {"N68", "TFrmBuyBackGoods", "GoodsId", "G1", 1, "TFrmINBack", {"1:G1"}, "BackSum"},
        {"N69", "TFrmBuyBackSupplier", "Supplier", "K1", 0, "TFrmINSupplierDlt", {"1:G1", "1:G2", "5:G2"}, "InSum"},
        {"N69", "TFrmBuyBackSupplier", "Supplier", "K1", 1, "TFrmINBack", {"1:G1"}, "BackSum"},
    };
    for (const DrillCase& c : cases) {
        SCOPED_TRACE(std::string(c.summary) + " " + c.key);
        // Several cases end in the same detail class and the windows are picked up as the active
        // one, so each case starts with none left over from the case before.
        closeAll();
        pressItem<TFrmInCondDlt>(c.item, [this](TFrmInCondDlt& d) { brand(d); });
        auto* summary = dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(summary);
        // className() includes the namespace, hence the "queries::" put before the name from the
        // table.
        EXPECT_EQ(QString::fromLatin1(summary->metaObject()->className()), "queries::" + QString::fromLatin1(c.summary));
        ASSERT_TRUE(summary->ADOQueryBill.locate(QString::fromLatin1(c.keyColumn), QString::fromUtf8(c.key)));
        // Read while the cursor stands on the located row; the drill takes its key from that same
        // row.
        const double rowSum = summary->ADOQueryBill.fieldByName(QString::fromLatin1(c.sumColumn)).asFloat();
        summary->DrillButtons.at(c.button)->trigger();

        auto* detail = dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(detail);
        EXPECT_EQ(QString::fromLatin1(detail->metaObject()->className()), "queries::" + QString::fromLatin1(c.detail));
        EXPECT_EQ(lines(detail), c.lines);
        EXPECT_EQ(detail->DateCaption, summary->DateCaption);
        // The caption repeats the dialog's condition and not the key drilled by: after a drill on
        // K1 it still names just the brand. A piece of the caption ends in two spaces, which
        // belong to the expected text.
        EXPECT_EQ(detail->CaptionText, QStringLiteral("品牌:华牌  "));
        EXPECT_EQ(detail->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        // Two separate checks of the same figure: the rows added up here, then the footer the grid
        // computed itself.
        EXPECT_DOUBLE_EQ(total(detail, "Sums"), rowSum);
        EXPECT_EQ(footer(detail, "Sums").toDouble(), rowSum);
    }
}

// No brand is filled in here, so G3, which the 华牌 cases leave out, is among the rows. The path
// goes two steps down: the statistics row of G3, its purchase lines on bills 2 and 5, then bill 5
// itself.
TEST_F(PurchaseWindowsTest, TheDoubleClickOfASummaryDrillsAndOfALineWindowOpensTheBill)
{
    pressItem<TFrmInCondDlt>("N68");
    auto* stats = find<queries::TFrmBuyBackGoods>();
    ASSERT_TRUE(stats->ADOQueryBill.locate("GoodsId", "G3"));
    // Calls the grid's handler directly with the grid as sender, in place of a mouse event.
    stats->DBGridEh1->OnDblClick(stats->DBGridEh1);
    auto* lines = find<queries::TFrmINGoodsDlt>();
    ASSERT_TRUE(lines);
    // The qualifier is needed because the local window pointer named lines hides the fixture's
    // helper of that name.
    EXPECT_EQ(this->lines(lines), (QStringList{"2:G3", "5:G3"})) << "the double click is 进货明细";

    ASSERT_TRUE(lines->ADOQueryBill.locate("BillNo", test::PurchaseBill(5)));
    lines->DBGridEh1->OnDblClick(lines->DBGridEh1);
    auto* bill = find<bills::TFrmBillIn>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), test::PurchaseBill(5));
    // Bill 5 holds G2 and G3, so the bill shows both lines although the row it was opened from was
    // the one of G3.
    EXPECT_EQ(bill->AdoqBillDlt.recordCount(), 2);
    EXPECT_FALSE(bill->BtEdit->isEnabled());
    EXPECT_TRUE(bill->BtPrint->isEnabled());
}

// A cancelled dialog must leave the rows, the statement and the captions alone, and a later drill
// must still use the old condition. The confirmed re-query at the end shows the opposite: a new
// dialog starts empty and its condition replaces the old one as a whole.
TEST_F(PurchaseWindowsTest, ACancelledRequeryKeepsTheRowsTheConditionAndTheCaptions)
{
    pressItem<TFrmInCondDlt>("NQryInSupplier", [this](TFrmInCondDlt& d) { brand(d); });
    auto* w = find<queries::TFrmINSupplier>();
    const QStringList before = rows(w, {"Supplier", "Sums"});
    EXPECT_EQ(before, (QStringList{"K1|62", "K2|12"}));
    // Kept besides the rows because a drill reuses this condition: it could change while the rows
    // on screen stay the same.
    const QString sql = w->WhereText.sql();

    script.dialog<TFrmInCondDlt>([](TFrmInCondDlt& d) {
        // Typed before the cancel so that a leak would show: if the field reached the window, its
        // caption and condition would name this brand.
        d.EditBrand->setText(QStringLiteral("无此品牌"));
        d.BtCancel->click();
    });
    w->BtFind->trigger();
    EXPECT_EQ(rows(w, {"Supplier", "Sums"}), before);
    EXPECT_EQ(w->WhereText.sql(), sql);
    EXPECT_EQ(w->CaptionText, QStringLiteral("品牌:华牌  "));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));

    // A drill after the cancel still runs on the condition shown.
    ASSERT_TRUE(w->ADOQueryBill.locate("Supplier", "K1"));
    w->BtLook->trigger();
    EXPECT_EQ(lines(find<queries::TFrmINSupplierDlt>()), (QStringList{"1:G1", "1:G2", "5:G2"}));

    // Confirmed, the dialog's fresh condition replaces the old one.
    script.dialog<TFrmInCondDlt>([](TFrmInCondDlt& d) {
        // Sets just the date, and the brand typed earlier is gone with the old dialog. K1
        // therefore rises from 62 to 106, and K3, absent under 华牌, appears with 10.
        d.DateFrom->setDate(QDate(2024, 2, 1));
        d.BtConfirm->click();
    });
    w->BtFind->trigger();
    EXPECT_EQ(rows(w, {"Supplier", "Sums"}), (QStringList{"K1|106", "K2|52", "K3|10"}));
    EXPECT_EQ(w->CaptionText, QString());
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-02-01 到 2024-03-15"));
}

TEST_F(PurchaseWindowsTest, TheRequeryOfAWindowChecksItsOwnModule)
{
    pressItem<TFrmInCondDlt>("NInSupplieryh");
    auto* w = find<queries::TFrmInSupplierDec>();
    ASSERT_TRUE(w);
    // The right is withdrawn after the window is open, so it is the re-query that meets the
    // refusal and not the menu item. No condition dialog is scripted, since the check comes before
    // it.
    db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmInSupplierDec'");
    script.answer(QMessageBox::Ok);
    w->BtFind->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有查询权限!"));
}

TEST_F(PurchaseWindowsTest, TheDiscountWindowListsEachDiscountedBillAndOpensIt)
{
    pressItem<TFrmInCondDlt>("NInSupplieryh");
    auto* w = find<queries::TFrmInSupplierDec>();
    ASSERT_TRUE(w);
    // A bill without a discount gives no row, so bill 1, with 5 taken off, stands alone.
    EXPECT_EQ(rows(w, {"Supplier", "BillNo", "TotalSum", "BackSum", "DecSum"}),
              QStringList{"K1|" + test::PurchaseBill(1) + "|50|8|5"});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("供应商优惠汇总"));
    EXPECT_EQ(w->QueryTitle, QStringLiteral("供应商优惠汇总"));
    EXPECT_EQ(footer(w, "DecSum"), "5.00");
    bool layoutShown = false;
    // A widget placed in a QToolBar is shown or hidden through the action that the toolbar made
    // for it, so the button's action is looked up and asked.
    for (QAction* a : w->ToolBar1->actions())
        if (w->ToolBar1->widgetForAction(a) == w->BtInterface) layoutShown = a->isVisible();
    EXPECT_FALSE(layoutShown);
    EXPECT_EQ(w->BtLook->text(), QStringLiteral("查看单据"));
    w->BtLook->trigger();
    auto* bill = find<bills::TFrmBillIn>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->EditNo->text(), test::PurchaseBill(1));
}

// A line is open while BeQuantity is below Quantity: G1 with 0 of 10 is open, G3 with 2 of 2 and
// G2 with 6 of 5 are complete. The rows are compared straight after a click, as the switch applies
// without the condition dialog.
TEST_F(PurchaseWindowsTest, TheOrderWindowShowsOpenLinesFirstAndSwitchesAtOnce)
{
    pressItem<TFrmInCondDlt>("NQryInOrder");
    auto* w = find<queries::TFrmINOrder>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Rb2->isChecked());
    const QStringList columns = {"GoodsId", "Quantity", "BeQuantity"};
    EXPECT_EQ(rows(w, columns), QStringList{"G1|10|0"});
    w->Rb3->click();
    EXPECT_EQ(rows(w, columns), (QStringList{"G2|5|6", "G3|2|2"})) << "received in excess counts as complete";
    w->Rb1->click();
    EXPECT_EQ(rows(w, columns), (QStringList{"G1|10|0", "G2|5|6", "G3|2|2"}));
    // 0 + 6 + 2 over the three lines, with the excess of G2 counted in full.
    EXPECT_EQ(footer(w, "BeQuantity"), "8.00");

    // The menu and the re-query select by the current choice.
    script.dialog<TFrmInCondDlt>([](TFrmInCondDlt& d) {
        d.EditGoods->setText("G3");
        d.BtConfirm->click();
    });
    // Rb1 is still chosen, so the complete line of G3 may appear; under the open-lines choice this
    // condition would give no row.
    w->BtFind->trigger();
    EXPECT_EQ(rows(w, columns), QStringList{"G3|2|2"});
    w->BtLook->trigger();
    auto* order = find<sales::TFrmOrderIn>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->EditNo->text(), test::PurchaseOrder);
}

TEST_F(PurchaseWindowsTest, PrintingShowsTheHeaderAndFooterAndPutsTheGoodsOrderBack)
{
    // Set before the window opens; the two values come back below as the company heading and the
    // operator in the printed page.
    core::Session().AcctSettings.ReportTitle = QStringLiteral("测试商贸公司");
    core::Session().CurUserName = QStringLiteral("系统管理员");
    pressItem<TFrmInCondDlt>("NQryInGoods", [this](TFrmInCondDlt& d) { brand(d); });
    auto* w = find<queries::TFrmINGoods>();
    ASSERT_TRUE(w);
    // A sort chosen by a title click: the largest amount first.
    qv::TColumnEh* sums = nullptr;
    for (int i = 0; i < w->DBGridEh1->Columns()->Count(); ++i)
        if (w->DBGridEh1->Columns()->GetColumn(i)->FieldName() == u"Sums") sums = w->DBGridEh1->Columns()->GetColumn(i);
    ASSERT_TRUE(sums);
    w->DBGridEh1TitleClick(sums);
    w->DBGridEh1TitleClick(sums);
    EXPECT_EQ(rows(w, {"GoodsId"}), (QStringList{"G1", "G2"}));
    // Two clicks leave G1 first, which is also the goods order and would prove nothing later. The
    // third click puts G2 first, so the printed order and its reset can be told apart.
    w->DBGridEh1TitleClick(sums);
    EXPECT_EQ(rows(w, {"GoodsId"}), (QStringList{"G2", "G1"}));

    // Queues a new preview handler on each call, then reads the texts from the window's prepared
    // report after the dialog has gone.
    auto previewTexts = [&] {
        script.dialog<report::PreviewDialog>([](report::PreviewDialog&) {});
        w->N4->trigger();
        QStringList texts;
        for (const report::PreparedPage& page : w->RMFormReport1->report().prepared().pages) texts += page.texts();
        return texts;
    };
    QStringList texts = previewTexts();
    for (const QString& expected : {QStringLiteral("测试商贸公司"), QStringLiteral("商品进货汇总"),
                                    QStringLiteral("日期: 从2024-03-01 到 2024-03-15"), QStringLiteral("品牌:华牌  ")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n" << texts.join(u'\n').toStdString();
    // Matched by its beginning, because the printing time that follows differs from run to run.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("操作员:系统管理员  打印时间:"));
    }));
    EXPECT_LT(texts.indexOf("G2"), texts.indexOf("G1")) << "the preview prints the sort shown";

    // "打印报表" (cancelled at the printer) gives the title sort up: goods order again.
    script.dialog<QPrintDialog>([](QPrintDialog&) {});
    w->N1->trigger();
    EXPECT_EQ(rows(w, {"GoodsId"}), (QStringList{"G1", "G2"}));
    texts = previewTexts();
    EXPECT_LT(texts.indexOf("G1"), texts.indexOf("G2"));
    EXPECT_TRUE(sums->Title()->GetCaption().endsWith(QStringLiteral("▲"))) << "the title mark stays";
}

TEST_F(PurchaseWindowsTest, TheExcelExportHoldsTheRowsShown)
{
    QTemporaryDir exports;
    // A static setting that outlives the window, so it is put back below before the temporary
    // directory is removed.
    office::ExcelGridExport::setExportFolder(exports.path());
    pressItem<TFrmInCondDlt>("NQryInSupplier");
    auto* w = find<queries::TFrmINSupplier>();
    script.external();
    w->N7->trigger();
    office::ExcelGridExport::setExportFolder(QString());
    QProcess p;
    // The script recorded the exported file's URL as its last text. The external xlsx2csv program
    // has to be installed, as it turns the workbook into lines that can be compared.
    p.start("xlsx2csv", {QUrl(script.shown().last().text).toLocalFile()});
    p.waitForFinished(30000);
    const QStringList sheet = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The sheet is the heading plus the three rows, with no footer line. For K1 the 102 is the
    // purchases and the 8 the returns, listed side by side and not netted.
    EXPECT_EQ(sheet, (QStringList{QStringLiteral("供应商编码,供应商,数量,金额,税额,已退数量,已退金额"),
                                  QStringLiteral("K1,华东五金,23,102,0,2,8"), QStringLiteral("K2,南方建材,5,52,0,0,0"),
                                  QStringLiteral("K3,O'Neil商行,3,10,0,0,0")}));
}
