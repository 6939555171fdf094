// Goods lines typed into the purchase and the sales bill with the mouse and the keyboard, as a
// clerk types them: the first line of the window's first bill, of a bill begun after a saved one
// and after "取消", and the lines after it; the goods picker from an empty goods cell and Esc in
// its list.

#include "bills/base/uMDIBaseBill.h"
#include "framework/pickers/uFindGoodsA.h"
#include "library/grids/DBGridEh.h"
#include "tests/app/BillWindowFixture.h"
#include "tests/library/grids/GridTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace
{

class BillTypingTest : public test::BillWindowFixture
{
protected:
    // Clicks the goods cell of `line`, types the code, Enter, the quantity, Enter.
    void typeLine(bills::TMDIBaseBill* w, int line, const char* code, const char* quantity)
    {
        clickCell(w->DBGrid1, QStringLiteral("GoodsId"), line);
        gridtest::type(QString::fromLatin1(code));
        gridtest::key(Qt::Key_Return);
        EXPECT_EQ(currentField(w->DBGrid1), "Quantity")
            << code << " was not taken as the line's goods";
        gridtest::type(QString::fromLatin1(quantity));
        gridtest::key(Qt::Key_Return);
    }
    // Enter through the rest of the line, which begins the next one in its goods cell.
    void finishLine(bills::TMDIBaseBill* w)
    {
        const int before = w->AdoqBillDlt.rowCount();
        for (int i = 0; i < 12 && w->AdoqBillDlt.rowCount() == before; ++i)
            gridtest::key(Qt::Key_Return);
        EXPECT_EQ(currentField(w->DBGrid1), "GoodsId");
    }
    void startBill(bills::TMDIBaseBill* w)
    {
        QTest::mouseClick(w->BtAdd, Qt::LeftButton);
        fillHeader(w);
        activate(w->BtAdd);
    }
};

const struct {
    const char* item;
    const char* window;
} kWindows[] = {{"Nin", "采购入仓单"}, {"NOut", "销售出仓单"}};

} // namespace

TEST_F(BillTypingTest, TheFirstLineTakesTypedGoodsAfterASavedBillAndAfterCancelAsLaterLinesDo)
{
    for (const auto& c : kWindows) {
        SCOPED_TRACE(c.window);
        bills::TMDIBaseBill* w = openBill(QString::fromLatin1(c.item));
        ASSERT_TRUE(w);
        fillHeader(w);
        activate(w->BtAdd);
        EXPECT_EQ(currentField(w->DBGrid1), "GoodsId")
            << "a new bill begins in its first goods cell";

        // The window's first bill: two lines, the mouse left in the price of the first.
        typeLine(w, 0, "G1", "3");
        finishLine(w);
        typeLine(w, 1, "G2", "2");
        clickCell(w->DBGrid1, QStringLiteral("Price"), 0);
        EXPECT_EQ(currentField(w->DBGrid1), "Price");
        EXPECT_EQ(lines(w), QStringList({"G1:3", "G2:2"}));
        QTest::mouseClick(w->BtSave, Qt::LeftButton);
        ASSERT_EQ(w->State, 0) << script.texts().join(u'/').toStdString();

        // After the saved bill: the new bill's first cell is its goods cell again.
        startBill(w);
        EXPECT_EQ(currentField(w->DBGrid1), "GoodsId");
        typeLine(w, 0, "G2", "5");
        finishLine(w);
        typeLine(w, 1, "G1", "4");
        EXPECT_EQ(lines(w), QStringList({"G2:5", "G1:4"}));

        // After "取消", begun from the price column of a line.
        clickCell(w->DBGrid1, QStringLiteral("Price"), 1);
        QTest::mouseClick(w->BtClose, Qt::LeftButton);
        EXPECT_EQ(w->State, 0);
        startBill(w);
        typeLine(w, 0, "G1", "7");
        EXPECT_EQ(lines(w), QStringList({"G1:7"}));
        closeWindows();
    }
}

TEST_F(BillTypingTest, AClickMakesAnEmptyGridsCellCurrentForTheKeys)
{
    for (const auto& c : kWindows) {
        SCOPED_TRACE(c.window);
        bills::TMDIBaseBill* w = openBill(QString::fromLatin1(c.item));
        fillHeader(w);
        activate(w->BtAdd);
        clickCell(w->DBGrid1, QStringLiteral("Quantity"), 0);
        EXPECT_EQ(currentField(w->DBGrid1), "Quantity");
        clickCell(w->DBGrid1, QStringLiteral("GoodsId"), 0);
        EXPECT_EQ(currentField(w->DBGrid1), "GoodsId");

        // F5 in the empty goods cell opens the goods picker; Esc in its list closes it with
        // nothing chosen, and the keys go on in the cell.
        script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
            gridtest::showActive(d, d.Edit1);
            gridtest::key(Qt::Key_Return);
            ASSERT_TRUE(d.DBGridEh1->hasFocus() ||
                        d.DBGridEh1->isAncestorOf(QApplication::focusWidget()));
            gridtest::key(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        gridtest::key(Qt::Key_F5);
        EXPECT_EQ(ui::DialogService::pendingAnswers(), 0);
        EXPECT_TRUE(lines(w).join(QString()).remove(u':').remove(u'0').isEmpty());
        activate(w->DBGrid1);
        typeLine(w, 0, "G2", "6");
        EXPECT_EQ(lines(w), QStringList({"G2:6"}));
        closeWindows();
    }
}
