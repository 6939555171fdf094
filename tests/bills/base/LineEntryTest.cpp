// Line entry of the goods bills: goods by code, barcode or name, the barcode box, the grid keys
// and the line menu with the bill's line limit, and the stock hint.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "framework/pickers/uFindGoodsA.h"
#include "framework/pickers/uFindStorage.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/bills/support/SampleBill.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using test::TFrmSampleIn;

namespace {

class LineEntryTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSampleBill(db());
        test::InstallSampleData(db());
        db().execute("insert into Goods (Id, Name, Unit, InPrice, Barcode, GsProp) values "
                     "('690002', '梨', '斤', 4, 'P1', '库存商品'), ('S9', '运费', '次', 0, '', '服务/劳务'), "
                     "('G3', '苹果', '箱', 30, '', '库存商品')");
        w.show();
        w.EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
        w.CurStorageNo = "S1";
        core::Session().AcctSettings.BillLen = 3;
    }
    void TearDown() override
    {
        w.SetState(0);
        core::Session().AcctSettings.BillLen = 80;
    }
    void typeCode(const QString& text)
    {
        if (!w.AdoqBillDlt.isEditing()) w.AdoqBillDlt.append();
        w.AdoqBillDlt.fieldByName("GoodsId").setText(text);
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        int code = k;
        w.LineEntry->KeyDown(code, m);
    }
    void focus(const char* field)
    {
        for (int i = 0; i < w.DBGrid1->Columns()->Count(); ++i)
            if (w.DBGrid1->Columns()->GetColumn(i)->FieldName() == field) w.DBGrid1->SetSelectedIndex(i);
    }
    QStringList lines()
    {
        QStringList out;
        for (int row = 0; row < w.AdoqBillDlt.rowCount(); ++row)
            out << w.AdoqBillDlt.rowValue(row, w.AdoqBillDlt.fieldByName("ItemIndex").index()).toString() + ":" +
                       w.AdoqBillDlt.rowValue(row, w.AdoqBillDlt.fieldByName("GoodsId").index()).toString();
        return out;
    }
    TFrmSampleIn w;
    test::DialogScript script;
};

} // namespace

TEST_F(LineEntryTest, ACodeOrBarcodeTypedIntoTheCodeCellFillsTheLine)
{
    typeCode("690001"); // G1's barcode
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "G1");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsName").asString(), QStringLiteral("苹果"));
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Unit").asString(), QStringLiteral("斤"));
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Standard").asString(), QStringLiteral("一级"));
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Quantity").asFloat(), 1);
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Price").asFloat(), 2.5);       // the window's default price
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Sums").asFloat(), 2.5);        // the window's quantity rule
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("StorageNo").asString(), "S1");
    EXPECT_EQ(w.AdoqBillDlt.state(), db::DataSetState::Browse);         // the line was posted
    EXPECT_EQ(w.lbkcqty->text(), QStringLiteral("库存数量:10"));

    // "690002" is G2's barcode and another item's code: the first row read (G2, entered earlier).
    typeCode("690002");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "G2");
    EXPECT_EQ(w.lbkcqty->text(), QStringLiteral("库存数量:4"));
    EXPECT_EQ(lines(), QStringList({"1:G1", "2:G2"}));

    // A service item may not stand on this bill: the cell is cleared, and the clerk is told why.
    script.answer(QMessageBox::Ok);
    typeCode("S9");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsName").asString(), "");
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("S9 运费 是服务/劳务商品,不能录入此单据!")});
}

TEST_F(LineEntryTest, TheLineLimitStopsTheKeysAndTheMenuButNotF4AndTheBarcodeBox)
{
    typeCode("G1");
    focus("Price");
    key(Qt::Key_Return); // the last entry column: next line
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 2);
    EXPECT_EQ(w.DBGrid1->SelectedField()->fieldName(), "GoodsId");
    typeCode("G2");
    key(Qt::Key_Down); // past the last line: a new one
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 3);
    typeCode("G3");
    EXPECT_EQ(lines(), QStringList({"1:G1", "2:G2", "3:G3"}));

    // Three lines: Enter, Down and "新增明细(F4)" add none.
    focus("Price");
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    w.LineEntry->N1->trigger();
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 3);
    // F4 and the barcode box do.
    key(Qt::Key_F4);
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 4);
    w.AdoqBillDlt.cancel();
    w.EditCode->setText("P1");
    w.EditCodeKeyPress();
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 4);
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "690002");

    // F3 asks and leaves a gap in the numbers; "删除明细(F3)" numbers them again.
    w.AdoqBillDlt.first();
    script.answer(QMessageBox::Ok);
    key(Qt::Key_F3);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("是否确定删除此记录？"));
    EXPECT_EQ(script.shown().last().defaultButton, QMessageBox::Ok);
    EXPECT_EQ(lines(), QStringList({"2:G2", "3:G3", "4:690002"}));
    w.LineEntry->N2->trigger();
    EXPECT_EQ(lines(), QStringList({"1:G3", "2:690002"}));
}

TEST_F(LineEntryTest, EnterMovesThroughTheLineAndDownNeedsGoodsOnTheLine)
{
    w.AdoqBillDlt.append();
    focus("GoodsId");
    key(Qt::Key_Down); // no goods yet
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 1);
    typeCode("G1");
    focus("GoodsId");
    key(Qt::Key_Return); // a line with goods: on to the quantity
    EXPECT_EQ(w.DBGrid1->SelectedField()->fieldName(), "Quantity");
    key(Qt::Key_Return);
    EXPECT_EQ(w.DBGrid1->SelectedField()->fieldName(), "Price");
}

TEST_F(LineEntryTest, TheBarcodeBoxRefusesGoodsAStoredLineCarriesAndAddsOthers)
{
    typeCode("G1");
    w.EditCode->setText("690001"); // a line added here carries no barcode: added again
    w.EditCodeKeyPress();
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 2);
    w.EditCode->setText("G1"); // but its code is on the bill
    script.answer(QMessageBox::Ok);
    w.EditCodeKeyPress();
    EXPECT_EQ(script.texts().last(), QStringLiteral("此商品已经加入单据了"));
    EXPECT_EQ(w.EditCode->text(), "");
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 2);

    w.EditSupplier->SetCodeAndName("K1", QStringLiteral("上海百货"));
    w.BtSave->click();
    w.BtEdit->click();
    w.EditCode->setText("690001"); // a stored line shows its barcode
    script.answer(QMessageBox::Ok);
    w.EditCodeKeyPress();
    EXPECT_EQ(script.texts().last(), QStringLiteral("此商品已经加入单据了"));
    w.EditCode->setText("S9"); // a service item: the box is cleared, nothing added
    script.answer(QMessageBox::Ok);
    w.EditCodeKeyPress();
    EXPECT_EQ(script.texts().last(), QStringLiteral("S9 运费 是服务/劳务商品,不能录入此单据!"));
    EXPECT_EQ(w.EditCode->text(), "");
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 2);
}

TEST_F(LineEntryTest, TheStockHintFollowsTheCurrentLineAndTheStockMenuShowsIt)
{
    typeCode("G1");
    typeCode("G2");
    EXPECT_EQ(w.lbkcqty->text(), QStringLiteral("库存数量:4"));
    w.AdoqBillDlt.first();
    EXPECT_EQ(w.lbkcqty->text(), QStringLiteral("库存数量:10"));
    w.LineEntry->StockMenuPopup();
    EXPECT_EQ(w.LineEntry->NStock->text(), QStringLiteral("库存数量:10"));
    // Goods in a storage without a stock row: nothing after the colon.
    w.AdoqBillDlt.edit();
    w.AdoqBillDlt.fieldByName("StorageNo").setAsString("S2");
    w.AdoqBillDlt.post();
    w.LineEntry->RefreshStockHint();
    EXPECT_EQ(w.lbkcqty->text(), QStringLiteral("库存数量:"));
    w.LineEntry->StockMenuPopup();
    EXPECT_EQ(w.LineEntry->NStock->text(), QStringLiteral("库存数量:0"));
}

namespace {

// Ticks the rows of the goods picker whose codes are given, in that order, and confirms them.
QStringList tickAndConfirm(framework::TFrmFindGoodsA& d, const QStringList& codes)
{
    d.Edit1->clear(); // every goods item
    d.DBGridEh1->SetSelectedIndex(0);
    for (const QString& code : codes) {
        EXPECT_TRUE(d.ADOQuery1.locate("Id", code)) << code.toStdString();
        d.DBGridEh1->ToggleCheckBox();
    }
    d.BtConfirmClick();
    return d.TickedIds();
}

} // namespace

TEST_F(LineEntryTest, ANameOfTwoGoodsOrAnUnknownCodeOpensThePickerWithTheText)
{
    w.AdoqBillDlt.append();
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("苹果"));
        EXPECT_EQ(d.CallerModule, "FrmSampleIn");
        EXPECT_EQ(d.StorageNo, "S1");
        EXPECT_EQ(d.PickMode, 0);
        ASSERT_TRUE(d.ADOQuery1.locate("Id", "G3"));
        d.BtOkClick();
    });
    w.AdoqBillDlt.fieldByName("GoodsName").setText(QStringLiteral("苹果")); // G1 and G3 share it
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "G3");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("Unit").asString(), QStringLiteral("箱"));

    // An unknown code: the picker; cancelled, the cell is cleared and nothing is added.
    w.AdoqBillDlt.append();
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        EXPECT_EQ(d.Edit1->text(), "X9");
        d.BtCancelClick();
    });
    w.AdoqBillDlt.fieldByName("GoodsId").setText("X9");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("GoodsId").asString(), "");
    EXPECT_EQ(lines(), QStringList({"1:G3", "2:"}));
}

TEST_F(LineEntryTest, TickedGoodsFillLinesUpToTheLineLimit)
{
    core::Session().AcctSettings.BillLen = 10;
    const char* codes[] = {"G1", "G2", "G3", "P1", "G1", "G2", "G3", "P1"};
    for (const char* c : codes) typeCode(c);
    ASSERT_EQ(w.AdoqBillDlt.rowCount(), 8);
    focus("GoodsId");
    QStringList ticked;
    script.dialog<framework::TFrmFindGoodsA>([&](framework::TFrmFindGoodsA& d) {
        EXPECT_EQ(d.Edit1->text(), "690002"); // the cell's text
        ticked = tickAndConfirm(d, {"G2", "G1", "G3", "690002"});
    });
    w.LineEntry->OpenGoodsPicker(); // the current line keeps its goods; two lines are added
    ASSERT_EQ(ticked.size(), 4);
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 10);
    // The first two ticked, in the picker's list order.
    EXPECT_EQ(lines().mid(7), QStringList({"8:690002", "9:" + ticked[0], "10:" + ticked[1]}));
    // Picked goods on an empty line start there.
    core::Session().AcctSettings.BillLen = 80;
    w.AdoqBillDlt.append();
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) { tickAndConfirm(d, {"G3"}); });
    w.LineEntry->OpenGoodsPicker();
    EXPECT_EQ(w.AdoqBillDlt.rowCount(), 11);
    EXPECT_EQ(lines().last(), "11:G3");
}

TEST_F(LineEntryTest, TheBarcodeBoxPicksOneItemAndTheStorageCellItsStorage)
{
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        EXPECT_EQ(d.PickMode, 2);
        d.BtCancelClick();
    });
    w.EditCode->setText("ZZ");
    w.EditCodeKeyPress();
    EXPECT_EQ(w.EditCode->text(), "ZZ"); // cancelled: nothing added, the text stays
    EXPECT_FALSE(w.AdoqBillDlt.isActive() && w.AdoqBillDlt.rowCount() > 0);
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        d.Edit1->clear();
        ASSERT_TRUE(d.ADOQuery1.locate("Id", "G2"));
        d.BtOkClick();
    });
    w.EditCodeKeyPress();
    EXPECT_EQ(w.EditCode->text(), "");
    EXPECT_EQ(lines(), QStringList({"1:G2"}));

    focus("StorageNo");
    script.dialog<framework::TFrmFindStorage>([](framework::TFrmFindStorage& d) {
        EXPECT_EQ(d.Edit1->text(), "S1");
        d.Edit1->setText("S2");
        ASSERT_TRUE(d.ADOQuery1.locate("Id", "S2"));
        d.BtConfirmClick();
    });
    w.LineEntry->DblClick();
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("StorageNo").asString(), "S2");
    EXPECT_EQ(w.AdoqBillDlt.fieldByName("StorageName").asString(), QStringLiteral("二号仓"));
    // In browse state neither picker opens.
    w.BtClose->click();
    w.LineEntry->DblClick();
}
