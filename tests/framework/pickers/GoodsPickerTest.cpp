// The two goods pickers driven as their callers drive them: through the dialog service, with the
// filter edit, the mode box, the tree and the buttons, on a small account set.

#include "framework/basedata/uGoodsDataEdit.h"
#include "framework/basedata/uShowStock.h"
#include "framework/categories/CategoryTree.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/pickers/GoodsPickerQuery.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindGoodsA.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace framework;
using test::listed;

namespace
{

// Each test starts from the same six goods, three categories and two storages. A test queues what
// should happen in a dialog on the script first and then runs the picker through the dialog
// service, because exec returns only after the dialog has closed.
class GoodsPickerTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        CategoryTree tree(db(), CategoryKind::Goods);
        // The keys depend on the order of these calls: a child's key extends its parent's, and
        // siblings are numbered as they are added. The search cases name 0001, 000101 and 0002
        // literally, so a category added in between would shift them.
        drinks = tree.add("00", QStringLiteral("饮料")).key;      // 0001
        tea = tree.add(drinks, QStringLiteral("茶")).key;          // 000101
        services = tree.add("00", QStringLiteral("服务")).key;    // 0002
        // G05 is stopped but otherwise resembles G01, so a query that forgets IsStop lists it in
        // many searches. G06 has no category and carries a percent sign, an underscore and a quote
        // in its name, for the searches that take typed text literally; the doubled quote is SQL
        // for a single one.
        db().execute(
            "INSERT INTO Goods (Id, Id1, Name, PY, WB, Barcode, Model, Standard, Factory, Supplier, SupplierName, "
            "Positions, Remarks, SortCode, GsProp, IsStop) VALUES "
            "('G01', 'HC', '红茶', 'HC', 'XA', '690001', 'M-100', '500g', '杭州', 'S1', '茶叶公司', 'A1', '畅销', "
            " '000101', '库存商品', 0),"
            "('G02', 'LC', '绿茶', 'LC', 'XB', '690002', 'X-200', '250g', '福建', 'S2', '福建茶场', 'B2', NULL, "
            " '000101', '库存商品', 0),"
            "('G03', 'KS', '矿泉水', 'KQS', 'DR', '690003', 'M-300', '550ml', '长白山', 'S3', '水厂', 'A2', '畅销', "
            " '0001', '库存商品', 0),"
            "('G04', 'AZ', '安装服务', 'AZFW', 'PU', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '上门', '0002', "
            " '服务/劳务', 0),"
            "('G05', 'TY', '停用红茶', 'TYHC', 'WX', '690005', 'M-100', '500g', '杭州', 'S1', '茶叶公司', 'A1', "
            " '畅销', '000101', '库存商品', 1),"
            "('G06', 'ZK', '50%_折''扣茶', 'ZKC', 'RF', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)");
        db().execute("INSERT INTO Storage (Id, Name) VALUES ('S01', '总仓'), ('S02', '门市')");
        // G01 has 5 and 3, which makes 8 over both storages. G03, G04 and G06 have no stock row
        // and must still be listed, with 0. The 9 of the stopped G05 must not appear anywhere.
        db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES "
                     "('G01', 'S01', 5), ('G01', 'S02', 3), ('G02', 'S02', 7), ('G05', 'S01', 9)");
    }
    // Reads the row the pickers keep their mode in directly, so a test sees what was stored and
    // not what a dialog still holds.
    int storedMode() { return db().scalar("SELECT OrderNo FROM ModuleTable WHERE ModuleCode='FrmFindGoods'").toInt(); }

    QString drinks, tea, services;
    test::DialogScript script;
};

// Drives one picker: a tree click when a category is given, the mode box, then the typed text.
template <typename Picker> void search(Picker& d, int mode, const QString& text, const QString& category)
{
    // An empty category means no tree click at all, which leaves the picker in the state it opened
    // with.
    if (!category.isEmpty()) {
        test::selectNode(*d.Tvtemp, category);
        d.TvtempClick();
    }
    // The handler is called explicitly after the index is set, so the mode change takes effect
    // before the text is entered.
    d.Cbx1->setCurrentIndex(mode);
    d.Cbx1Change();
    // The text comes last, so the final search runs with the category and mode already in place.
    // Setting an empty text on an empty edit emits no textChanged; those cases see the list left
    // by the earlier steps.
    d.Edit1->setText(text);
}

} // namespace

TEST_F(GoodsPickerTest, EachSearchListsExactlyTheExpectedRowsWithTheirStock)
{
    // ids and stock run in parallel: the n-th quantity belongs to the n-th code. Both are compared
    // in order, so a case checks the sorting as well. Mode 1 with "-" gives G01, G03, G02 because
    // their models are M-100, M-300 and X-200.
    struct Case {
        const char* picker; // "A": the bill-line picker, "P": the plain one
        int mode;
        const char* text;
        const char* storage;
        const char* caller;
        const char* category;
        QStringList ids;
        QStringList stock;
    } cases[] = {
        // Stock over every storage or in one; service goods only for the trade bills.
        {"A", 0, "", "", "FrmBillIn", "", {"G01", "G02", "G03", "G04", "G06"}, {"8", "7", "0", "0", "0"}},
        {"A", 0, "", "S01", "FrmBillIn", "", {"G01", "G02", "G03", "G04", "G06"}, {"5", "0", "0", "0", "0"}},
        {"A", 0, "", "S02", "FrmBillMove", "", {"G01", "G02", "G03", "G06"}, {"3", "7", "0", "0"}},
        {"A", 0, "安装", "", "", "", {}, {}},
        {"A", 0, "安装", "", "FrmOrderOut", "", {"G04"}, {"0"}},
        // Mode 0: code, name, pinyin, wubi, model and standard contain the text; the bar code equals it.
        {"A", 0, "茶", "", "FrmBillOut", "", {"G01", "G02", "G06"}, {"8", "7", "0"}},
        {"A", 0, "hc", "", "FrmBillOut", "", {"G01"}, {"8"}},
        {"A", 0, "690003", "", "", "", {"G03"}, {"0"}},
        {"A", 0, "6900", "", "", "", {}, {}},
        {"A", 0, "ml", "S02", "", "", {"G03"}, {"0"}},
        // The other modes, each ordered by its own column.
        {"A", 1, "-", "", "", "", {"G01", "G03", "G02"}, {"8", "0", "7"}},
        {"A", 1, "250", "", "", "", {"G02"}, {"7"}},
        {"A", 2, "C", "", "", "", {"G01", "G02"}, {"8", "7"}},
        {"A", 3, "杭", "", "", "", {"G01"}, {"8"}},
        {"A", 4, "茶", "", "", "", {"G01", "G02"}, {"8", "7"}},
        {"A", 5, "a", "", "", "", {"G01", "G03"}, {"8", "0"}},
        {"A", 6, "上门", "", "FrmBillIn", "", {"G04"}, {"0"}},
        {"A", 6, "上门", "", "FrmBillMove", "", {}, {}},
        // Typed text taken literally.
        {"A", 0, "'", "", "", "", {"G06"}, {"0"}},
        {"A", 0, "%", "", "", "", {"G06"}, {"0"}},
        {"A", 0, "_", "", "", "", {"G06"}, {"0"}},
        // The bill-line picker keeps the category of the tree for typed searches.
        {"A", 0, "茶", "", "", "000101", {"G01", "G02"}, {"8", "7"}},
        {"A", 0, "", "", "", "0001", {"G01", "G02", "G03"}, {"8", "7", "0"}},
        {"A", 0, "", "", "", "0002", {}, {}},
        {"A", 0, "", "", "FrmBillIn", "0002", {"G04"}, {"0"}},
        // The plain picker lists service goods for everybody and searches every category.
        {"P", 0, "茶", "", "FrmBillMove", "0002", {"G01", "G02", "G06"}, {}},
        {"P", 0, "", "", "FrmBillMove", "0002", {"G04"}, {}},
        {"P", 0, "安装", "", "FrmBillMove", "", {"G04"}, {}},
        {"P", 4, "茶", "", "", "", {"G01", "G02"}, {}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the same two expectations.
        const std::string row = std::string(c.picker) + " mode " + std::to_string(c.mode) + " '" + c.text +
                                "' storage " + c.storage + " caller " + c.caller + " category " + c.category;
        // Filled by the callback while exec runs and compared after it, so they must outlive the
        // dialog.
        QStringList ids, stock;
        if (QByteArray(c.picker) == "A") {
            script.dialog<TFrmFindGoodsA>([&](TFrmFindGoodsA& d) {
                search(d, c.mode, QString::fromUtf8(c.text), QString::fromLatin1(c.category));
                ids = listed(d.ADOQuery1);
                stock = listed(d.ADOQuery1, "Quantity");
                d.BtCancelClick();
            });
            TFrmFindGoodsA picker;
            // Storage and caller are set before exec, because the callback searches at once and
            // the results depend on both.
            picker.StorageNo = c.storage;
            picker.CallerModule = c.caller;
            ui::DialogService::exec(&picker);
        } else {
            script.dialog<TFrmFindGoods>([&](TFrmFindGoods& d) {
                search(d, c.mode, QString::fromUtf8(c.text), QString::fromLatin1(c.category));
                ids = listed(d.ADOQuery1);
                d.BtCancelClick();
            });
            TFrmFindGoods picker;
            picker.CallerModule = c.caller;
            ui::DialogService::exec(&picker);
        }
        EXPECT_EQ(ids, c.ids) << row;
        // For the bill-line picker the stock is compared even when the expected list is empty, so
        // an empty result must have no quantities either. The cases of the plain picker give no
        // stock, and it is not compared.
        if (!c.stock.isEmpty() || QByteArray(c.picker) == "A") EXPECT_EQ(stock, c.stock) << row;
    }
}

// A limit applied before sorting would return some twenty matches in the right order but not the
// first twenty. Codes and models run in opposite directions here, L00 with Z99 up to L49 with Z50,
// so the two orders pick rows that do not overlap.
TEST_F(GoodsPickerTest, TheRowLimitTakesTheFirstRowsInTheOrderOfTheMode)
{
    // Fifty matching items whose model order runs against their code order.
    for (int i = 0; i < 50; ++i)
        db().execute("INSERT INTO Goods (Id, Name, Model) VALUES (:id, '限量', :m)",
                     {{":id", QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))},
                      {":m", QStringLiteral("Z%1").arg(99 - i, 2, 10, QLatin1Char('0'))}});
    // With 50 matches and a limit of 20, each search has to leave out 30 rows.
    core::Session().AcctSettings.GoodsQty = 20;
    QStringList byModel, byCode;
    script.dialog<TFrmFindGoodsA>([&](TFrmFindGoodsA& d) {
        d.Cbx1->setCurrentIndex(1);
        d.Cbx1Change();
        d.Edit1->setText(QStringLiteral("Z"));
        byModel = listed(d.ADOQuery1);
        d.Cbx1->setCurrentIndex(0);
        d.Cbx1Change();
        d.Edit1->setText(QStringLiteral("限量"));
        byCode = listed(d.ADOQuery1);
        d.BtCancelClick();
    });
    TFrmFindGoodsA picker;
    ui::DialogService::exec(&picker);
    QStringList lastTwenty, firstTwenty;
    // The lowest model, Z50, belongs to L49 and the twentieth, Z69, to L30. These numbers all have
    // two digits, so they need no padding, unlike those of the next loop.
    for (int i = 49; i >= 30; --i) lastTwenty << QStringLiteral("L%1").arg(i);
    for (int i = 0; i < 20; ++i) firstTwenty << QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(byModel, lastTwenty);
    EXPECT_EQ(byCode, firstTwenty);
}

// Five pickers open one after another and each starts from what the one before left in the
// ModuleTable row, so the order of the blocks matters. All of them are cancelled, which shows that
// remembering a mode does not depend on choosing an item.
TEST_F(GoodsPickerTest, BothPickersShareOneRememberedMode)
{
    // The bill-line picker's mode box remembers the mode; the plain picker opens with it.
    script.dialog<TFrmFindGoodsA>([](TFrmFindGoodsA& d) {
        // Nothing has changed the stored mode yet, so the box starts at 0.
        EXPECT_EQ(d.Cbx1->currentIndex(), 0);
        d.Cbx1->setCurrentIndex(1);
        d.Cbx1Change();
        d.BtCancelClick();
    });
    TFrmFindGoodsA first;
    ui::DialogService::exec(&first);
    EXPECT_EQ(storedMode(), 1);

    // The plain picker's mode box does not remember; its F6 does.
    script.dialog<TFrmFindGoods>([](TFrmFindGoods& d) {
        // The mode stored by the first picker reaches the field, the box and the sort column
        // alike.
        EXPECT_EQ(d.SearchMode, 1);
        EXPECT_EQ(d.Cbx1->currentIndex(), 1);
        EXPECT_EQ(d.OrderColumn(), "Model");
        d.Cbx1->setCurrentIndex(2);
        d.Cbx1Change();
        d.BtCancelClick();
    });
    TFrmFindGoods second;
    ui::DialogService::exec(&second);
    // Still 1, although the box was moved to 2 before closing.
    EXPECT_EQ(storedMode(), 1);

    script.dialog<TFrmFindGoods>([](TFrmFindGoods& d) {
        d.Cbx1->setCurrentIndex(2);
        d.Cbx1Change();
        // By model the order is G04 and G06 with none, then M-100, M-300 and X-200.
        QTest::keyClick(d.Edit1, Qt::Key_F6);
        // F6 sorts the shown rows by the mode's F6 column (简码 mode: model).
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"G04", "G06", "G01", "G03", "G02"}));
        // Later queries keep the mode box's order in the plain picker.
        EXPECT_EQ(d.OrderColumn(), "Id1");
        d.BtCancelClick();
    });
    TFrmFindGoods third;
    ui::DialogService::exec(&third);
    EXPECT_EQ(storedMode(), 2);

    script.dialog<TFrmFindGoodsA>([](TFrmFindGoodsA& d) {
        EXPECT_EQ(d.SearchMode, 2);
        d.Cbx1->setCurrentIndex(4);
        d.Cbx1Change();
        // The mode box has already stored 4 at this point; F6 is pressed here for its effect on
        // the sort column.
        QTest::keyClick(d.Edit1, Qt::Key_F6);
        // In the bill-line picker the F6 column orders the later queries.
        EXPECT_EQ(d.OrderColumn(), "Brand");
        d.BtCancelClick();
    });
    TFrmFindGoodsA fourth;
    ui::DialogService::exec(&fourth);
    EXPECT_EQ(storedMode(), 4);

    // Without the row both open in mode 0 and remember nothing.
    db().execute("DELETE FROM ModuleTable WHERE ModuleCode='FrmFindGoods'");
    script.dialog<TFrmFindGoodsA>([](TFrmFindGoodsA& d) {
        EXPECT_EQ(d.SearchMode, 0);
        d.Cbx1->setCurrentIndex(3);
        d.Cbx1Change();
        d.BtCancelClick();
    });
    TFrmFindGoodsA fifth;
    ui::DialogService::exec(&fifth);
    // Mode 3 was chosen in the last picker but reads back as 0: choosing a mode does not create
    // the missing row.
    EXPECT_EQ(TFrmFindCode::ReadSearchMode("FrmFindGoods"), 0);
}

TEST_F(GoodsPickerTest, TickedRowsComeBackInListOrderWithoutTouchingTheDatabase)
{
    // Taken before the picker opens and compared at the end, to prove that ticking and confirming
    // change no goods.
    const QString before = test::joined(db(), "SELECT Id, Name, InPrice FROM Goods ORDER BY Id");
    script.dialog<TFrmFindGoodsA>([](TFrmFindGoodsA& d) {
        // PickMode is left at its default of 1 here, the ticking mode, in which the confirm button
        // and the tick column are visible.
        EXPECT_TRUE(d.BtConfirm->isVisible());
        EXPECT_EQ(d.BtConfirm->text(), QStringLiteral("多选加入(F2)"));
        qv::TDBGridEh& grid = *d.DBGridEh1;
        EXPECT_TRUE(grid.Columns()->GetColumn(0)->Visible());
        // Tick the third row first, then the first; a title click on the tick column sorts nothing.
        grid.SetSelectedIndex(0);
        // ToggleCheckBox works on the current record, so the record is moved before each tick. For
        // FrmBillIn the list is G01, G02, G03, G04, G06, which makes record 3 G03.
        d.ADOQuery1.setRecNo(3);
        grid.ToggleCheckBox();
        d.ADOQuery1.setRecNo(1);
        grid.ToggleCheckBox();
        // Had this click sorted the list, the order of the ticked codes below could change.
        d.DBGrid1TitleClick(grid.Columns()->GetColumn(0));
        int key = Qt::Key_F2;
        // F2 in the grid confirms the ticks and closes the picker as accepted.
        grid.OnKeyDown(&grid, key, Qt::NoModifier);
    });
    TFrmFindGoodsA picker;
    picker.CallerModule = "FrmBillIn";
    EXPECT_EQ(ui::DialogService::exec(&picker), QDialog::Accepted);
    // In this mode the result is the set of ticks; SelectedId stays empty, so a caller has to look
    // at PickMode to know which of the two to read.
    EXPECT_EQ(picker.PickMode, 1);
    EXPECT_TRUE(picker.SelectedId.isEmpty());
    EXPECT_EQ(picker.TickedIds(), QStringList({"G01", "G03"}));
    // The caller may walk the list itself.
    QStringList walked;
    // The list stays open after the dialog has closed, with the ticks in its IsSelect field. The
    // picker must therefore live as long as the caller reads from it.
    for (picker.ADOQuery1.first(); !picker.ADOQuery1.eof(); picker.ADOQuery1.next())
        if (picker.ADOQuery1.fieldByName("IsSelect").asInteger() != 0)
            walked << picker.ADOQuery1.fieldByName("Id").asString();
    EXPECT_EQ(walked, QStringList({"G01", "G03"}));
    EXPECT_EQ(test::joined(db(), "SELECT Id, Name, InPrice FROM Goods ORDER BY Id"), before);
}

TEST_F(GoodsPickerTest, SinglePickTakesTheCurrentRowAndAnEmptyListTakesNothing)
{
    script.dialog<TFrmFindGoodsA>([](TFrmFindGoodsA& d) {
        // With PickMode 2 the confirm button and the tick column are both hidden.
        EXPECT_FALSE(d.BtConfirm->isVisible());
        EXPECT_FALSE(d.DBGridEh1->Columns()->GetColumn(0)->Visible());
        // F2 does nothing in single-pick mode; the typed text finds the row; Enter in the list
        // chooses it.
        int f2 = Qt::Key_F2;
        d.DBGridEh1->OnKeyDown(d.DBGridEh1, f2, Qt::NoModifier);
        EXPECT_TRUE(d.isVisible());
        // Replaces the "G0" the caller passed in, so the list narrows to G02 before Enter is
        // pressed.
        d.Edit1->setText(QStringLiteral("绿"));
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        d.DBGrid1KeyPress(Qt::Key_Return);
    });
    TFrmFindGoodsA picker;
    picker.PickMode = 2;
    // SelectedId works in both directions: before exec it is the first text of the filter,
    // afterwards the code of the chosen item.
    picker.SelectedId = "G0";
    EXPECT_EQ(ui::DialogService::exec(&picker), QDialog::Accepted);
    EXPECT_EQ(picker.PickMode, 2);
    EXPECT_EQ(picker.SelectedId, "G02");
    EXPECT_EQ(picker.SelectedName, QStringLiteral("绿茶"));

    // Nothing matches: Enter, a double click and "选择" leave the picker open and choose nothing.
    script.dialog<TFrmFindGoodsA>([](TFrmFindGoodsA& d) {
        // The caller's text matches no goods, so the list is empty from the start and each of the
        // following actions meets no current row.
        EXPECT_TRUE(d.ADOQuery1.isEmpty());
        d.DBGrid1KeyPress(Qt::Key_Return);
        d.DBGridEh1->OnDblClick(d.DBGridEh1);
        d.BtOkClick();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.Edit1, Qt::Key_Escape);
    });
    TFrmFindGoodsA empty;
    empty.PickMode = 2;
    empty.SelectedId = QStringLiteral("没有的东西");
    EXPECT_NE(ui::DialogService::exec(&empty), QDialog::Accepted);
    EXPECT_EQ(empty.PickMode, 2);
    // The caller's own text must not come back as if it were a chosen code, so SelectedId is
    // cleared when nothing is chosen.
    EXPECT_TRUE(empty.SelectedId.isEmpty());

    // The plain picker: the first filter, then Enter twice takes the first row with its name.
    script.dialog<TFrmFindGoods>([](TFrmFindGoods& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择商品"));
        EXPECT_FALSE(d.BtAdd->isVisible());
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        d.DBGrid1KeyPress(Qt::Key_Return);
    });
    TFrmFindGoods plain;
    plain.SelectedId = QStringLiteral("茶");
    ui::DialogService::exec(&plain);
    // The first filter matches G01, G02 and G06, and the first row in code order is taken.
    EXPECT_EQ(plain.SelectedId, "G01");
    EXPECT_EQ(plain.SelectedName, QStringLiteral("红茶"));
}

TEST_F(GoodsPickerTest, TheStockViewListsTheCurrentItemPerStorage)
{
    QStringList storages, quantities;
    // Copies the stock window's rows out while it is open, for the checks made after the pickers
    // have closed.
    const auto readView = [&](TFrmShowStock& v) {
        storages = listed(v.ADOQuery1, "StorageName");
        quantities = listed(v.ADOQuery1, "Quantity");
    };
    script.dialog<TFrmFindGoodsA>([&](TFrmFindGoodsA& d) {
        // The stock window opens from inside the picker's callback, so its own step has to be
        // queued there, before the click that opens it.
        script.dialog<TFrmShowStock>(readView);
        // The picker has just opened unfiltered, so the current row is the first one, G01.
        d.BtStockClick();
        d.BtCancelClick();
    });
    TFrmFindGoodsA picker;
    ui::DialogService::exec(&picker);
    EXPECT_EQ(storages, QStringList({QStringLiteral("总仓"), QStringLiteral("门市")}));
    EXPECT_EQ(quantities, QStringList({"5", "3"}));

    // The plain picker: the right mouse button on the list; nothing on an empty list.
    storages.clear();
    script.dialog<TFrmFindGoods>([&](TFrmFindGoods& d) {
        d.Edit1->setText(QStringLiteral("绿"));
        script.dialog<TFrmShowStock>(readView);
        d.DBGrid1->OnMouseDown(d.DBGrid1, Qt::RightButton, Qt::NoModifier, 5, 30);
        d.Edit1->setText(QStringLiteral("没有"));
        // No stock window is queued for this call, because on an empty list none should open. The
        // last check still finds the single storage read for G02.
        d.ShowStockClick();
        d.BtCancelClick();
    });
    TFrmFindGoods plain;
    ui::DialogService::exec(&plain);
    EXPECT_EQ(storages, QStringList({QStringLiteral("门市")}));
}

TEST_F(GoodsPickerTest, NewGoodsNeedTheAddRightAndAreListedAfterwards)
{
    // This value in RAdd refuses the right to add goods; the one written further down grants it.
    db().execute("UPDATE UserModule SET RAdd='ㄨ' WHERE UseCode='Admin' AND ModuleId='FrmGoodsData'");
    script.dialog<TFrmFindGoodsA>([&](TFrmFindGoodsA& d) {
        // The refusal is a modal message, so its answer must be queued before the button is
        // clicked.
        script.answer(QMessageBox::Ok);
        d.BtAdd->click();
        EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有新增权限!"));
        d.BtCancelClick();
    });
    // The right is changed between two separate pickers, so each one opens under the setting it is
    // tested with.
    TFrmFindGoodsA refused;
    ui::DialogService::exec(&refused);

    db().execute("UPDATE UserModule SET RAdd='√' WHERE ModuleId='FrmGoodsData'");
    QStringList after;
    script.dialog<TFrmFindGoodsA>([&](TFrmFindGoodsA& d) {
        // The filter stays in place while the new item is entered. Afterwards the list must have
        // been read again with it, which gives G07 alone and not all goods.
        d.Edit1->setText(QStringLiteral("新"));
        EXPECT_TRUE(d.ADOQuery1.isEmpty());
        script.dialog<TFrmGoodsDataEdit>([](TFrmGoodsDataEdit& e) {
            // The picker opens the edit window with mode 1, and the test fills in the record
            // through the window's own data set.
            EXPECT_EQ(e.EditMode, 1);
            e.EditDataSet()->fieldByName("Id").setAsString("G07");
            e.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("新茶"));
            e.BtSaveExitClick();
        });
        d.BtAdd->click();
        after = listed(d.ADOQuery1);
        // "分类编辑" opens the category window for editing.
        script.dialog<TFrmGoodsSort>([](TFrmGoodsSort& s) { EXPECT_EQ(s.PickOnly, 0); });
        d.BtSort->click();
        d.BtCancelClick();
    });
    TFrmFindGoodsA picker;
    ui::DialogService::exec(&picker);
    EXPECT_EQ(after, QStringList({"G07"}));
}

// Goods whose sort column is empty come first and goods of equal value follow their codes, as the
// picker has always shown them: the order is written out, not left to how the table is scanned.
TEST_F(GoodsPickerTest, EmptyValuesComeFirstAndTheCodeBreaksTies)
{
    // K10 and K11 have no model and are found through their standard. K12 and K13 share the model
    // K-9, so only the code can order them. The rows are inserted in a different order from the
    // expected one, so an unsorted list would fail.
    db().execute("INSERT INTO Goods (Id, Name, Model, Standard, IsStop) VALUES "
                 "('K13', '乙', 'K-9', 'x', 0), ('K11', '甲', NULL, 'K-1', 0), ('K14', '丙', 'K-1', NULL, 0), "
                 "('K12', '丁', 'K-9', NULL, 0), ('K10', '戊', NULL, 'K-2', 0)");
    // A limit of 0 means no limit. With 3 the result must be K10, K11, K14: the empty values count
    // as the first rows and are not dropped.
    for (const int limit : {0, 3}) {
        core::Session().AcctSettings.GoodsQty = limit;
        QStringList ids;
        script.dialog<TFrmFindGoods>([&](TFrmFindGoods& d) {
            search(d, 1, "K-", QString());
            ids = listed(d.ADOQuery1);
            d.BtCancelClick();
        });
        TFrmFindGoods picker;
        ui::DialogService::exec(&picker);
        const QStringList all{"K10", "K11", "K14", "K12", "K13"};
        EXPECT_EQ(ids, limit == 0 ? all : all.mid(0, limit)) << "limit " << limit;
    }
}

// Needs no fixture, because the query object only builds the SQL text and its parameters and
// nothing is run.
TEST(GoodsPickerQuery, ConditionsBindTheTextAndTheLimitFollowsTheOrder)
{
    GoodsPickerQuery q;
    q.withStock = true;
    q.storageNo = "S' OR 1=1";
    q.hideServiceGoods = true;
    q.limit = 20;
    q.orderColumn = "Model";
    // The text and the storage number both contain SQL of their own. They have to travel in
    // params, so neither may appear in the statement.
    q.where = GoodsModeCondition(0, "x'--");
    db::Params params;
    const QString sql = q.sql(&params);
    EXPECT_FALSE(sql.contains("x'--"));
    EXPECT_FALSE(sql.contains("OR 1=1"));
    EXPECT_TRUE(sql.contains("ORDER BY Model NULLS FIRST, Id LIMIT 20"));
    // A column name cannot be bound as a parameter, so an unacceptable one is refused with an
    // exception and does not reach the statement.
    q.orderColumn = "Model; DROP TABLE Goods";
    EXPECT_THROW(q.sql(&params), db::DbError);
    // A mode without a sort column of its own falls back to the code, and an empty text adds no
    // condition, so nothing is filtered out.
    EXPECT_EQ(GoodsModeOrderColumn(9), "Id");
    EXPECT_TRUE(GoodsModeCondition(3, QString()).isEmpty());
}

// Esc closes a goods picker from its list as from its filter: nothing is chosen.
TEST_F(GoodsPickerTest, EscInTheListClosesThePickerWithoutAChoice)
{
    // Each case makes its picker through a function, since the pickers are different classes
    // handled through their common base. PickMode is set inside the function, while the concrete
    // type is still known.
    const struct {
        const char* picker;
        std::function<std::unique_ptr<TFrmFindCode>()> make;
    } cases[] = {
        {"FindGoodsA, ticking", [] { return std::make_unique<TFrmFindGoodsA>(); }},
        {"FindGoodsA, one item",
         [] {
             auto p = std::make_unique<TFrmFindGoodsA>();
             p->PickMode = 2;
             return p;
         }},
        {"FindGoods", [] { return std::make_unique<TFrmFindGoods>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        std::unique_ptr<TFrmFindCode> picker = c.make();
        picker->SelectedId = QStringLiteral("茶");
        // The step is queued for the base class, so one callback serves both pickers.
        script.dialog<TFrmFindCode>([](TFrmFindCode& d) {
            d.show();
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            // Key presses and focus depend on an active window, so the test waits for it before it
            // sets the focus. A failed ASSERT in here leaves only this callback, not the whole
            // test.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            d.Edit1->setFocus();
            QTest::keyClick(d.Edit1, Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), d.DBGrid1) << "Enter in the filter goes to the list";
            // The list has rows and therefore a current one, so the empty result below comes from
            // Esc and not from a lack of matches.
            ASSERT_FALSE(d.ADOQuery1.isEmpty());
            QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_NE(ui::DialogService::exec(picker.get()), QDialog::Accepted);
        EXPECT_TRUE(picker->SelectedId.isEmpty());
    }
}
