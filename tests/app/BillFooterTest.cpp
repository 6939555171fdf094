// What the bills show beside their lines as a clerk goes from bill to bill: the stock of the line
// ("库存数量:") belongs to the bill on screen, the client's debt of the sales bill is not left
// behind with another caption, and the operator and the stock are read in full beside the buttons.

#include "bills/base/uMDIBaseBill.h"
#include "sales/uBillOut.h"
#include "tests/app/BillWindowFixture.h"

#include <QLabel>
#include <QPushButton>

namespace
{

// Relies on the fixture's stock rows, 100 of G1 and 100 of G2 in S1.
class BillFooterTest : public test::BillWindowFixture
{
protected:
    QString stockText(const char* goods)
    {
        return QStringLiteral("库存数量:") +
               QString::number(db().scalar("select Quantity from GoodsStock where GoodsId = :g and "
                                           "StorageNo = 'S1'",
                                           {{":g", QString::fromLatin1(goods)}})
                                   .toDouble());
    }
};

// Sets only the goods of the new line. The tests call it after fillHeader, so S1 is already the
// current storage.
void enterLine(bills::TMDIBaseBill* w, const char* goods)
{
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText(QString::fromLatin1(goods));
}

} // namespace

TEST_F(BillFooterTest, TheStockFigureBelongsToTheBillOnScreen)
{
    for (const char* item : {"Nin", "NOut", "NInOrder", "NOutOrder"}) {
        SCOPED_TRACE(item);
        bills::TMDIBaseBill* w = openBill(QString::fromLatin1(item));
        fillHeader(w);
        enterLine(w, "G1");
        EXPECT_EQ(w->lbkcqty->text(), stockText("G1"));
        w->BtSave->click();
        // State 0 means the save went through; otherwise the messages shown are printed to tell
        // what stopped it.
        ASSERT_EQ(w->State, 0) << script.texts().join(u'/').toStdString();
        w->BtAdd->click();
        EXPECT_EQ(w->lbkcqty->text(), QStringLiteral("库存数量:")) << "a new bill";
        fillHeader(w);
        // G2 has the same stock as G1, so the bare caption checked in between is what shows that
        // the number was filled in again.
        enterLine(w, "G2");
        EXPECT_EQ(w->lbkcqty->text(), stockText("G2"));
        w->BtClose->click();
        // BtClose drops the bill being typed but leaves the window open, so the label can still be
        // read.
        EXPECT_EQ(w->lbkcqty->text(), QStringLiteral("库存数量:")) << "no bill after 取消";
        closeWindows();
    }
}

TEST_F(BillFooterTest, TheClientsDebtIsShownOnlyForTheBillBeingAdded)
{
    auto* w = dynamic_cast<sales::TFrmBillOut*>(openBill(QStringLiteral("NOut")));
    ASSERT_TRUE(w);
    fillHeader(w);
    // The header was filled from code, so the exit handler is called by hand; the debt is 0
    // because no earlier sale is stored.
    w->EditClientExit();
    EXPECT_TRUE(w->lbqk->isVisible());
    EXPECT_EQ(w->lbqk->text(), QStringLiteral("客户欠收:0"));
    enterLine(w, "G1");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // Queued before the click, because the message is answered while click() is still running.
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    // Shows that the bill is really gone, so the label is judged after a delete and not after a
    // refusal.
    EXPECT_EQ(db().scalar("select count(*) from GoodsOut").toInt(), 0);
    EXPECT_FALSE(w->lbqk->isVisible()) << w->lbqk->text().toStdString();
    w->BtAdd->click();
    EXPECT_FALSE(w->lbqk->isVisible()) << "no client chosen yet";
}

TEST_F(BillFooterTest, TheOperatorAndTheStockAreReadInFullBesideTheButtons)
{
    for (const char* item : {"Nin", "NOut", "NInOrder", "NOutOrder"}) {
        SCOPED_TRACE(item);
        bills::TMDIBaseBill* w = openBill(QString::fromLatin1(item));
        fillHeader(w);
        enterLine(w, "G1");
        // The full captions are required first, so that the widths below are not measured on an
        // empty label.
        ASSERT_EQ(w->LbOpr->text(), QStringLiteral("制单人:系统管理员"));
        ASSERT_EQ(w->lbkcqty->text(), QStringLiteral("库存数量:100"));
        for (QLabel* label : {w->LbOpr, w->lbkcqty}) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            // geometry() is relative to the parent, so the rectangles compare only while label and
            // button share one; hidden buttons may overlap.
            for (QPushButton* b : w->PanelBt->findChildren<QPushButton*>())
                EXPECT_FALSE(b->isVisible() && b->geometry().intersects(label->geometry()))
                    << b->text().toStdString() << " covers it";
        }
        closeWindows();
    }
}
