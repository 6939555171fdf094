// The same line typed into the four goods bills that price their lines (purchase bill, purchase
// return, sales bill, sales return) gives the same amount and tax to the cent, half-cent lines
// included, in both tax modes; and a purchase and a purchase return on a VAT invoice store the
// net cost that the amount less the tax leaves.

#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/sales/support/GoodsBillWindows.h"

#include <QComboBox>
#include <QPushButton>

using bills::TMDIBaseBill;

namespace {

class LineArithmeticWindowsTest : public test::GoodsBillWindows {
protected:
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
    // The first row's values, each with two decimals.
    QString cents(const QString& sql)
    {
        db::Statement st(db(), sql);
        QStringList values;
        if (st.step())
            for (int c = 0; c < st.columnCount(); ++c) values << QString::asprintf("%.2f", st.value(c).toDouble());
        return values.join(u'/');
    }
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
        const char* item;
    } bills_[] = {{"purchase", "Nin"}, {"purchase return", "NInT"}, {"sale", "NOut"}, {"sales return", "NOutT"}};
    for (const Case& c : cases) {
        for (const Bill& b : bills_) {
            SCOPED_TRACE(std::string(c.name) + " on the " + b.name);
            core::Session().AcctSettings.IfTaxPrice = c.taxInPrice;
            TMDIBaseBill* w = open(b.item);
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
    auto* in = dynamic_cast<bills::TFrmBillIn*>(open("Nin"));
    ASSERT_TRUE(in);
    save(in, in->CmbPiao);
    EXPECT_EQ(cents("select Sums, TaxSums, CostSum from DetailGsIn"),
              "270.85/39.35/231.50");
    EXPECT_EQ(cents("select CostSum from GoodsStock where GoodsId = 'G1'"),
              "331.50");
    closeWindows();

    auto* back = dynamic_cast<bills::TFrmBillInT*>(open("NInT"));
    ASSERT_TRUE(back);
    save(back, back->CmbPiao);
    EXPECT_EQ(cents("select Sums, TaxSums, CostSum from DetailGsInT"),
              "270.85/39.35/231.50");
    EXPECT_EQ(cents("select CostSum from GoodsStock where GoodsId = 'G1'"),
              "100.00");
}
