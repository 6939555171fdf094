// A purchase bill that purchase returns answer, edited and deleted through its window: a line the
// returns name is neither lowered below what they took back, nor taken off the bill, nor given
// other goods, and the bill is not deleted while they stand; once the returns are gone it may be.

#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "tests/bills/purchase/PurchaseWindow.h"
#include "tests/bills/support/BillChecks.h"

#include <QAction>
#include <QPushButton>

using namespace bills;

namespace
{

class ReturnedPurchaseWindowTest : public test::PurchaseWindowTest
{
protected:
    // A purchase of G1 10 × 5 and G2 4 × 2 saved in the window; its number.
    QString savePurchase(TFrmBillIn* w)
    {
        header(w);
        enterLine(w, "G1", "10");
        type(w, "Price", "5");
        enterLine(w, "G2", "4");
        type(w, "Price", "2");
        w->BtSave->click();
        EXPECT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        return w->EditNo->text();
    }
    // A return of `quantity` G1 typed against the purchase; its number.
    QString returnG1(const QString& purchase, double quantity)
    {
        PurchaseReturnRules rules;
        rules.Header.Dates = QDate(2024, 3, 15);
        rules.Header.Supplier = "K1";
        rules.Header.SupplierName = QStringLiteral("华东五金");
        rules.Header.BillInno = purchase;
        rules.Header.FormType = QStringLiteral("发票");
        rules.Header.StorageNo = "S1";
        rules.Header.TotalSum = quantity * 5;
        BillRecord line;
        line.set("GoodsId", "G1");
        line.set("StorageNo", "S1");
        line.set("Quantity", quantity);
        line.set("Price", 5.0);
        line.set("Sums", quantity * 5);
        BillStore store = returnStore(rules);
        EXPECT_EQ(store.Save(BillStore::NewBillText, {{line}}), BillStore::Result::Done);
        return store.SavedNumber();
    }
    BillStore returnStore(PurchaseReturnRules& rules)
    {
        BillStore store(db(), rules);
        store.MasterTable = "GoodsInT";
        store.DetailTable = "DetailGsInT";
        return store;
    }
    // The stored bill shown again as the clerk pages to it.
    static void showStored(TFrmBillIn* w)
    {
        if (w->State != 0) w->BtClose->click();
        w->BtFirst->click();
    }
    static void onLine(TFrmBillIn* w, const char* goods)
    {
        ASSERT_TRUE(w->AdoqBillDlt.locate("GoodsId", goods));
    }
};

} // namespace

TEST_F(ReturnedPurchaseWindowTest,
       ALineItsReturnsNameKeepsWhatTheyTookBackAndTheBillStaysUntilTheyAreGone)
{
    TFrmBillIn* w = open();
    ASSERT_TRUE(w);
    const QString no = savePurchase(w);
    ASSERT_EQ(no, "JH24031500001");
    const QString back = returnG1(no, 8);
    ASSERT_EQ(rows("select BackQty from DetailGsIn where GoodsId = 'G1'"), QStringList{"8"});

    const struct {
        const char* name;
        std::function<void(TFrmBillIn*)> change;
        QString refusal;
    } cases[] = {
        {"lowered below the returned quantity",
         [this](TFrmBillIn* w) {
             onLine(w, "G1");
             type(w, "Quantity", "5");
         },
         QStringLiteral("G1 已退货 8，数量不能小于已退货数量!")},
        {"taken off the bill",
         [](TFrmBillIn* w) {
             onLine(w, "G1");
             w->LineEntry->N2->trigger();
         },
         QStringLiteral("G1 已退货 8，不能删除该明细!")},
        {"given other goods",
         [this](TFrmBillIn* w) {
             onLine(w, "G1");
             type(w, "GoodsId", "SV");
         },
         QStringLiteral("G1 已退货 8，不能删除该明细!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showStored(w);
        ASSERT_EQ(w->EditNo->text(), no);
        w->BtEdit->click();
        ASSERT_EQ(w->State, 2);
        c.change(w);
        const auto before = test::SnapshotTables(db());
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BtSave->click();
        EXPECT_EQ(w->State, 2);
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
    }

    // Down to what was returned, the edit is saved.
    showStored(w);
    w->BtEdit->click();
    onLine(w, "G1");
    type(w, "Quantity", "8");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
    EXPECT_EQ(rows("select Quantity, BackQty from DetailGsIn where GoodsId = 'G1'"),
              QStringList{"8|8"});

    // The bill itself stays while the return stands.
    script.clear();
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("是否确定删除此单据？"),
                                           QStringLiteral("该单据已有退货，不能删除!")}));
    EXPECT_EQ(rows("select count(*) from GoodsIn"), QStringList{"1"});
    EXPECT_EQ(w->EditNo->text(), no);

    // The return deleted first, the bill goes too, and stock is as the ledger says.
    PurchaseReturnRules rules;
    ASSERT_EQ(returnStore(rules).Delete(back), BillStore::Result::Done);
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(rows("select count(*) from GoodsIn"), QStringList{"0"});
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}
