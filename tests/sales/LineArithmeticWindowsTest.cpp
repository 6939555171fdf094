// The same line typed into the four goods bills that price their lines (purchase bill, purchase
// return, sales bill, sales return) gives the same amount and tax to the cent, half-cent lines
// included, in both tax modes; and a purchase and a purchase return on a VAT invoice store the
// net cost that the amount less the tax leaves.

#include "bills/BillsMenu.h"
#include "bills/base/MyEdit.h"
#include "bills/base/uMDIBaseBill.h"
#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "sales/SalesMenu.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using bills::TMDIBaseBill;

namespace
{

class LineArithmeticWindowsTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        // G1 costs 1 in stock, below every price typed, so no price warning interrupts a sale.
        for (const char* sql : {
                 "insert into Goods (Id, Name, Unit, InPrice) values ('G1', '螺丝', '个', 1)",
                 "insert into Storage (Id, Name) values ('S1', '一号仓')",
                 "insert into Client (Id, Name, IsSupplier, IsClient, SelInPrice, InPricexs, "
                 "SelPrice, OutPricexs) "
                 "values ('K1', '华东五金', 1, 1, '无', 100, '无', 100)",
                 "insert into Operationer (Id, Name) values ('Y1', '王五')",
                 "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, "
                 "FirstQty, FirstPrice, "
                 "FirstSum) values ('G1', 'S1', 100, 1, 100, 100, 1, 100)",
             })
            db().execute(QString::fromUtf8(sql));
        core::TAcctSettings& s = core::Session().AcctSettings;
        s.SumDeci = 2;
        s.PriceDeci = 2;
        s.QuantDeci = 2;
        s.TaxRate = 0;
        s.IfExcess = false;
        s.Ischeck = false;
        s.StartDate = QDate(2024, 1, 1);
        main.MarkSessionStarted();
        main.show();
        bills::WireMainWindow(main);
        sales::WireMainWindow(main);
    }
    void TearDown() override
    {
        core::Session().AcctSettings.IfTaxPrice = false;
        closeWindows();
        core::Session().CurUserCode.clear();
    }
    void closeWindows()
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TMDIBaseBill*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
    }
    // The bill window of class T from its menu item, its header filled as the pickers leave it.
    template <typename T> T* open(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<T*>(sub->widget())) {
                partnerOf(w)->SetCodeAndName("K1", QStringLiteral("华东五金"));
                w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("王五"));
                w->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
                w->CurStorageNo = "S1";
                return w;
            }
        return nullptr;
    }
    static bills::TMyEdit* partnerOf(bills::TFrmBillIn* w) { return w->EditSupplier; }
    static bills::TMyEdit* partnerOf(bills::TFrmBillInT* w) { return w->EditSupplier; }
    static bills::TMyEdit* partnerOf(sales::TFrmBillOut* w) { return w->EditClient; }
    static bills::TMyEdit* partnerOf(sales::TFrmBillOutT* w) { return w->EditClient; }

    struct Typed {
        const char* quantity;
        const char* price;
        const char* rebate;
        const char* taxRate;
    };
    // A line of G1 with the cells typed as a clerk types them, the quantity last.
    static void enterLine(TMDIBaseBill* w, const Typed& t)
    {
        db::Query& d = w->AdoqBillDlt;
        d.append();
        d.fieldByName("GoodsId").setText("G1");
        d.edit();
        d.fieldByName("TaxRate").setText(QString::fromUtf8(t.taxRate));
        d.fieldByName("Rebate").setText(QString::fromUtf8(t.rebate));
        d.fieldByName("Price").setText(QString::fromUtf8(t.price));
        d.fieldByName("Quantity").setText(QString::fromUtf8(t.quantity));
        d.post();
    }

    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

TEST_F(LineArithmeticWindowsTest, AHalfCentLineCostsTheSameCentOnEveryBill)
{
    const struct Case {
        const char* name;
        bool taxInPrice;
        Typed typed;
        double sums, taxSums;
    } cases[] = {
        {"30 x 3.85 at 13%", false, {"30", "3.85", "", "0.13"}, 130.52, 15.02},
        {"10 x 23.15 at 17%", false, {"10", "23.15", "", "0.17"}, 270.85, 39.35},
        {"1 x 1.5 at 13%", false, {"1", "1.5", "", "0.13"}, 1.70, 0.20},
        {"2 x 5.85, 15% off, tax in the price", true, {"2", "5.85", "0.85", "0.17"}, 9.94, 1.45},
        {"1 x 11.7, 15% off, tax in the price", true, {"1", "11.7", "0.85", "0.17"}, 9.94, 1.45},
    };
    const struct Bill {
        const char* name;
        std::function<TMDIBaseBill*()> open;
    } bills_[] = {
        {"purchase", [this]() -> TMDIBaseBill* { return open<bills::TFrmBillIn>("Nin"); }},
        {"purchase return", [this]() -> TMDIBaseBill* { return open<bills::TFrmBillInT>("NInT"); }},
        {"sale", [this]() -> TMDIBaseBill* { return open<sales::TFrmBillOut>("NOut"); }},
        {"sales return", [this]() -> TMDIBaseBill* { return open<sales::TFrmBillOutT>("NOutT"); }},
    };
    for (const Case& c : cases) {
        for (const Bill& b : bills_) {
            SCOPED_TRACE(std::string(c.name) + " on the " + b.name);
            core::Session().AcctSettings.IfTaxPrice = c.taxInPrice;
            TMDIBaseBill* w = b.open();
            ASSERT_TRUE(w);
            enterLine(w, c.typed);
            EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), c.sums);
            EXPECT_DOUBLE_EQ(w->AdoqBillDlt.fieldByName("TaxSums").asFloat(), c.taxSums);
            closeWindows();
        }
    }
}

TEST_F(LineArithmeticWindowsTest, OnAVatInvoiceThePurchaseAndItsReturnStoreTheNetCost)
{
    // 10 × 23.15 at 17 %: amount 270.85, tax 39.35, so the goods cost 231.50 net.
    auto save = [&](TMDIBaseBill* w, QComboBox* invoice) {
        invoice->setCurrentText(QStringLiteral("增值税发票"));
        enterLine(w, {"10", "23.15", "", "0.17"});
        w->BtSave->click();
        EXPECT_EQ(w->State, 0);
    };
    auto* in = open<bills::TFrmBillIn>("Nin");
    ASSERT_TRUE(in);
    save(in, in->CmbPiao);
    EXPECT_EQ(db().scalar("select printf('%.2f/%.2f/%.2f', Sums, TaxSums, CostSum) from DetailGsIn")
                  .toString(),
              "270.85/39.35/231.50");
    EXPECT_EQ(db().scalar("select printf('%.2f', CostSum) from GoodsStock where GoodsId = 'G1'")
                  .toString(),
              "331.50");
    closeWindows();

    auto* back = open<bills::TFrmBillInT>("NInT");
    ASSERT_TRUE(back);
    save(back, back->CmbPiao);
    EXPECT_EQ(
        db().scalar("select printf('%.2f/%.2f/%.2f', Sums, TaxSums, CostSum) from DetailGsInT")
            .toString(),
        "270.85/39.35/231.50");
    EXPECT_EQ(db().scalar("select printf('%.2f', CostSum) from GoodsStock where GoodsId = 'G1'")
                  .toString(),
              "100.00");
}
