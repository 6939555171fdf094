// The recipe window as the workshop uses it: opened from the main menu item "配料单" on a new
// recipe of quantity 1, the product and its materials entered, saved and printed through its own
// queries; every recipe listed whatever its date, a recipe found through the recipe picker by its
// own number or its product, and a second recipe for a product refused in the window too.

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockMenu.h"
#include "stock/production/uBillMix.h"
#include "tests/stock/support/StockData.h"
#include "tests/stock/support/StockWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using stock::TFrmBillMix;

namespace {

class MixWindowTest : public test::StockWindowFixture {
protected:
    void AddRows() override
    {
        test::PutStock(db(), "A1", "A", 10, 4, 40);
        // A recipe of an earlier month, of product A1.
        db().execute("insert into GoodsMix (BillNo, Dates, ProcGoodsId, ProcQty, OriginalNo) "
                     "values ('PL24010500001', '2024-01-05', 'A1', 1, 'OLD-1')");
        db().execute("insert into DetailGsMix (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) "
                     "values ('PL24010500001', 1, 'A2', 'A', 3, 3, 9)");
    }
    TFrmBillMix* open() { return openItem<TFrmBillMix>("NMix"); }
    void enterLine(TFrmBillMix* w, const QString& code, const QString& quantity)
    {
        typeLine(w->AdoqBillDlt, code, {{"Quantity", quantity}});
    }
};

} // namespace

TEST_F(MixWindowTest, ARecipeIsEnteredFromTheMenuSavedAndPrintedWithItsOwnFields)
{
    TFrmBillMix* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LbCaption->text(), "成品配料单");
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditProcQty->text(), "1");
    EXPECT_FALSE(w->BtOrder->isVisibleTo(w));
    // Every recipe is listed, the one of January 2024 too.
    EXPECT_EQ(w->AdoqBillMast.rowCount(), 2); // with the new one
    w->EditProcGoods->SetCodeAndName("A2", QStringLiteral("香蕉"));
    w->EditStorageOut->SetCodeAndName("A", QStringLiteral("一号仓"));
    w->EditClerk->SetCodeAndName("Y1", QStringLiteral("王五"));
    w->EditOriginal->setText("R-7");
    enterLine(w, "A1", "2");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Price").asFloat(), 4); // the cost in the material storage
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "A");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 8);
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    const QString no = w->EditNo->text();
    EXPECT_TRUE(no.startsWith("PL"));
    EXPECT_EQ(test::joined(db(), "select ProcGoodsId, ProcQty, TotalSum, OriginalNo, Operationer from GoodsMix "
                                 "where BillNo = :n",
                           {{":n", no}}),
              "A2/1/8/R-7/Y1");
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "0");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/4/40");

    w->ADOqPrint.open();
    ASSERT_EQ(w->ADOqPrint.rowCount(), 1);
    for (const auto& [alias, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"单号", ""}, {"成品编码", "A2"}, {"成品名称", "香蕉"}, {"成品数量", "1"}, {"自编号", "R-7"},
             {"业务员", "Y1"}, {"总数量", "2"}, {"总金额", "8"}})
        EXPECT_EQ(w->ADOqPrint.fieldByName(alias).asString(), *value ? QString::fromUtf8(value) : no) << alias;
    w->ADOqPrintDlt.open();
    ASSERT_EQ(w->ADOqPrintDlt.rowCount(), 1);
    EXPECT_EQ(w->ADOqPrintDlt.fieldByName("商品名称").asString(), "苹果");
    EXPECT_EQ(w->ADOqPrintDlt.fieldByName("单价").asFloat(), 4);

    // A second recipe for the same product is refused in the window as well.
    w->BtAdd->click();
    w->EditProcGoods->SetCodeAndName("A2", QStringLiteral("香蕉"));
    enterLine(w, "A1", "1");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(script.texts(), QStringList{"此成品已有配料单!"});
}

TEST_F(MixWindowTest, TheFindButtonFindsARecipeThroughTheRecipePickerByItsNumberOrItsProduct)
{
    TFrmBillMix* w = open();
    ASSERT_TRUE(w);
    const struct {
        const char* name;
        const char* product;
        const char* number;
    } finds[] = {{"own number", "", "OLD-1"}, {"product code", "A1", ""}, {"product name", "苹果", ""}};
    for (const auto& f : finds) {
        SCOPED_TRACE(f.name);
        script.clear();
        script.dialog<sales::TFrmSelectMixBill>([&](sales::TFrmSelectMixBill& d) {
            EXPECT_TRUE(d.EditBatch->isHidden());
            d.EditProcGoods->setText(QString::fromUtf8(f.product));
            d.EditBillNo->setText(QString::fromUtf8(f.number));
            d.bt_findClick();
            ASSERT_EQ(d.AdoqMix.rowCount(), 1);
            d.bt_okClick();
        });
        w->BtFind->click();
        EXPECT_EQ(w->State, 0);
        EXPECT_EQ(w->EditNo->text(), "PL24010500001");
        EXPECT_EQ(w->EditProcGoods->Hint, "A1");
        EXPECT_EQ(w->EditProcGoods->text(), "苹果");
        EXPECT_EQ(w->EditOriginal->text(), "OLD-1");
        EXPECT_EQ(w->EditStorageOut->text(), "一号仓");
        EXPECT_EQ(w->DateTime->date(), QDate(2024, 1, 5));
        EXPECT_EQ(w->AdoqBillDlt.rowCount(), 1);
    }
    // An edit that keeps its product saves; a delete removes the recipe and its lines.
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(one("select count(*) from GoodsMix") + one("select count(*) from DetailGsMix"), "00");
}
