// The sales return window as the clerk uses it: opened from the main menu, lines typed through
// the grid's fields with the trade-line arithmetic, lines taken over from a stored sales bill
// through "调销售单(&O)" and its finder, the refund taken in full, the client card, and the save.

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "sales/SalesMenu.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/sreturn/uFindOutBill.h"
#include "sales/uClientDetail.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/sreturn/ReturnData.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using sales::TFrmBillOutT;
using sales::TFrmFindOutBill;

namespace {

// Works like the order window fixture, with the data for returns. The finder and the client card
// are modal dialogs, so a test hands the script a function that acts inside the dialog before it
// clicks the button that opens it.
class BillOutTWindowTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallReturnData(db());
        core::Session().AcctSettings.TaxRate = 0;
        main.MarkSessionStarted();
        main.show();
        sales::WireMainWindow(main);
    }
    void TearDown() override
    {
        // Return windows are taken out of entry first, so that a test that stopped halfway can
        // still be torn down.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmBillOutT*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
    }
    TFrmBillOutT* open()
    {
        main.Item("NOutT")->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmBillOutT*>(sub->widget())) return w;
        return nullptr;
    }
    void header(TFrmBillOutT* w)
    {
        w->EditClient->SetCodeAndName("C1", QStringLiteral("客户甲"));
        w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("王五"));
        w->EditStorage->SetCodeAndName("A", QStringLiteral("一号仓"));
        w->CurStorageNo = "A";
    }
    // The price is typed after the goods code, which may bring a price of its own, and so has the
    // last word.
    void enterLine(TFrmBillOutT* w, const QString& code, const QString& quantity, const QString& price)
    {
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText(code);
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName("Quantity").setText(quantity);
        w->AdoqBillDlt.fieldByName("Price").setText(price);
        w->AdoqBillDlt.post();
    }
    // A sales bill of `client` dated `date`, written as a stored bill.
    void storedSale(const QString& no, const QString& date, const QString& client, const QString& voucher,
                    const QList<std::pair<QString, double>>& lines)
    {
        // The total is a fixed 100 and does not add up from the lines, so these bills suit the
        // finder's tests but not checks of amounts.
        db().execute("insert into GoodsOut (BillNo, Dates, Client, OriginalNo, TotalSum, IsRk) values (:n, :d, :c, :o, 100, 1)",
                     {{":n", no}, {":d", date}, {":c", client}, {":o", voucher}});
        int i = 0;
        for (const auto& [goods, qty] : lines)
            db().execute("insert into DetailGsO (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) "
                         "values (:n, :i, :g, 'A', :q, 50, :s)",
                         {{":n", no}, {":i", ++i}, {":g", goods}, {":q", qty}, {":s", qty * 50}});
    }
    // Reads the list from top to bottom, so the order of the result is the order shown. The cursor
    // ends on the last bill.
    QStringList bills(TFrmFindOutBill& f)
    {
        QStringList out;
        for (int r = 0; r < f.AdoqBills.rowCount(); ++r) {
            f.AdoqBills.moveToRow(r);
            out << f.AdoqBills.fieldByName("BillNo").asString();
        }
        return out;
    }
    QVariant one(const QString& sql, const db::Params& p = {}) { return db().scalar(sql, p); }

    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

// Returns 10 pieces at 50 with 20 taken off. The stock grows from 10 to 20 at the cost price of
// 30, giving 600; the price of the return does not enter the cost. The ledger carries 500 - 20 =
// 480.
TEST_F(BillOutTWindowTest, TheMenuOpensANewReturnThatSavesTheGoodsBackIntoStock)
{
    TFrmBillOutT* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), "新单");
    EXPECT_EQ(w->BtOrder->text(), "调销售单(&O)");
    EXPECT_TRUE(w->BtOrder->isEnabled());
    EXPECT_TRUE(w->EditAccount->isVisible());
    header(w);
    enterLine(w, "A1", "10", "50");
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("Sums").asFloat(), 500);
    EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "A");
    w->EditDecSum->setText("20");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), "XT24031500001");
    // Lines can be taken over from a sales bill while the return is being entered, not once it is
    // stored.
    EXPECT_FALSE(w->BtOrder->isEnabled());
    EXPECT_EQ(test::joined(db(), "select TotalSum, DecSum, PaySum, IsRk from GoodsOutT"), "500/20/0/1");
    EXPECT_EQ(test::joined(db(), "select Quantity, CostPrice, CostSum from GoodsStock where GoodsId = 'A1' and StorageNo = 'A'"),
              "20/30/600");
    EXPECT_EQ(one("select GetSum from FundGetPayDlt where Optype = '销售退货'").toDouble(), 480);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    // The stored return shows its header again.
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户甲"));
    EXPECT_EQ(w->EditStorage->text(), QStringLiteral("一号仓"));
    EXPECT_EQ(w->EditDecSum->text(), "20");
}

// A return whose sales line is gone (a set of older data, where the sales bill lost the line the
// return named) can still be corrected: its cap is skipped instead of refusing every save.
TEST_F(BillOutTWindowTest, AReturnWhoseSalesLineIsGoneCanStillBeCorrected)
{
    sales::SalesBillRules sale;
    const QList<bills::BillRecord> sold{test::SalesLine("A1", 4, 50)};
    sale.Header = test::SalesHeaderFor(sold);
    const QString soldNo = test::SaveSalesBill(db(), sale, "新单", sold);
    ASSERT_FALSE(soldNo.isEmpty());
    // The return line stores the id of the sales line it gives back, and this is the link that the
    // delete further down breaks.
    const qint64 soldLine = test::SalesLineIds(db(), soldNo).value(0);
    sales::SalesReturnRules rules;
    const QList<bills::BillRecord> returned{test::SalesReturnLine("A1", 2, 50, soldLine)};
    rules.Header = test::SalesReturnHeaderFor(returned, soldNo);
    bills::BillStore store = test::SalesReturnStore(db(), rules);
    ASSERT_EQ(store.Save("新单", {returned}), bills::BillStore::Result::Done);
    // Removed straight in the table while the return keeps pointing to the id.
    db().execute("delete from DetailGsO where Id = :i", {{":i", soldLine}});

    TFrmBillOutT* w = open();
    ASSERT_TRUE(w);
    // Leaves the new return opened by the menu. The first stored one is then the return saved
    // above, which the number check confirms.
    w->BtClose->click();
    w->BtFirst->click();
    ASSERT_EQ(w->EditNo->text(), store.SavedNumber());
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("Quantity").setText("3");
    w->AdoqBillDlt.post();
    // The corrected 3 pieces at 50 make 150, refunded in full from cash, which drops from 1000 to
    // 850.
    w->EditPay->setText("150");
    w->EditAccount->setText(QStringLiteral("现金"));
    w->BtSave->click();
    // The message texts are printed on failure, because a refused save explains itself only in its
    // message box.
    ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
    EXPECT_EQ(test::joined(db(), "select Quantity, Sums from DetailGsOutT"), "3/150");
    EXPECT_EQ(one("select PaySum from GoodsOutT").toDouble(), 150);
    EXPECT_EQ(test::Balance(db(), QStringLiteral("现金")), 850);
}

// Tax inside the price: 2 * 117 = 234 with 234 * 0.17 / 1.17 = 34 tax. Tax added with a discount:
// 2 * 100 * 0.9 = 180, plus 30.60 tax makes 210.60. An empty rebate means no discount. The rate
// comes from the line, as the session's rate is 0 in this fixture.
TEST_F(BillOutTWindowTest, LineAmountsFollowTheTaxModeAndAnAmountGivesThePriceBack)
{
    core::TAcctSettings& s = core::Session().AcctSettings;
    TFrmBillOutT* w = open();
    ASSERT_TRUE(w);
    header(w);
    db::Query& d = w->AdoqBillDlt;
    const struct {
        const char* name;
        bool taxInPrice;
        const char *quantity, *price, *rebate, *taxRate;
        double sums, taxSums;
    } rows[] = {
        {"tax in the price", true, "2", "117", "", "0.17", 234, 34},
        {"tax added, with a discount", false, "2", "100", "0.9", "0.17", 210.6, 30.6},
        {"no tax", false, "3", "10", "", "0", 30, 0},
    };
    for (const auto& r : rows) {
        s.IfTaxPrice = r.taxInPrice;
        d.append();
        d.fieldByName("GoodsId").setText("A1");
        d.edit();
        d.fieldByName("Rebate").setText(r.rebate);
        d.fieldByName("TaxRate").setText(r.taxRate);
        d.fieldByName("Price").setText(r.price);
        d.fieldByName("Quantity").setText(r.quantity);
        // Checked before the post: the amounts must follow while the clerk is still typing.
        EXPECT_DOUBLE_EQ(d.fieldByName("Sums").asFloat(), r.sums) << r.name;
        EXPECT_DOUBLE_EQ(d.fieldByName("TaxSums").asFloat(), r.taxSums) << r.name;
        d.post();
    }
    // The amount typed back gives the price; on a line of quantity 0 the price stays.
    s.IfTaxPrice = false;
    // Rows count from 0, so this is the discounted line, whose amount was worked out with the tax
    // added; the tax mode was set back to match it.
    d.moveToRow(1);
    d.edit();
    // The wrong price of 99 makes the check meaningful: the 100 expected next can only come from
    // the amount, 210.6 / 1.17 / 0.9 / 2.
    d.fieldByName("Price").setText("99");
    d.fieldByName("Sums").setText("210.6");
    EXPECT_DOUBLE_EQ(d.fieldByName("Price").asFloat(), 100);
    // With quantity 0 there is nothing to divide the amount by, so the price must keep its 100.
    d.fieldByName("Quantity").setText("0");
    d.fieldByName("Sums").setText("50");
    EXPECT_DOUBLE_EQ(d.fieldByName("Price").asFloat(), 100);
    d.post();
    // The second unit: 24 of a ratio of 12 is 2 boxes, and 3 boxes are 36.
    d.moveToRow(2);
    d.edit();
    d.fieldByName("Quantity").setText("24");
    EXPECT_DOUBLE_EQ(d.fieldByName("QtyUnit").asFloat(), 2);
    d.fieldByName("QtyUnit").setText("3");
    EXPECT_DOUBLE_EQ(d.fieldByName("Quantity").asFloat(), 36);
    d.post();
}

TEST_F(BillOutTWindowTest, TakingOverASalesBillReplacesTheTypedLinesWithTheTickedOnes)
{
    sales::SalesBillRules sale;
    const QList<bills::BillRecord> sold{test::SalesLine("A1", 4, 50), test::SalesLine("A2", 2, 10), test::SalesLine("S9", 1, 50)};
    sale.Header = test::SalesHeaderFor(sold);
    // The sale belongs to C2 while the return is started for C1, so the takeover has to change the
    // client visibly.
    sale.Header.Client = "C2";
    const QString source = test::SaveSalesBill(db(), sale, "新单", sold);
    ASSERT_FALSE(source.isEmpty());
    // The ids stand in line order: A1, A2, S9. The checks below use positions 0 and 2, the two
    // lines that get ticked.
    const QList<qint64> ids = test::SalesLineIds(db(), source);

    TFrmBillOutT* w = open();
    ASSERT_TRUE(w);
    header(w);
    for (const char* g : {"A1", "A2", "S9"}) enterLine(w, g, "1", "5");
    // Cancel changes nothing.
    script.dialog<TFrmFindOutBill>([](TFrmFindOutBill& f) { f.bt_cancelClick(); });
    w->BtOrder->click();
    EXPECT_EQ(w->ScreenLines().size(), 3);
    EXPECT_EQ(w->EditClient->Hint, "C1");
    EXPECT_TRUE(w->EditOutNo->text().isEmpty());

    script.dialog<TFrmFindOutBill>([&](TFrmFindOutBill& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("单据查询"));
        EXPECT_EQ(f.AdoqLines.recordCount(), 3);
        f.AdoqLines.first();
        f.AdoqLines.edit();
        f.AdoqLines.fieldByName("IsSelect").setValue(1);
        // Four were sold and 3 are to be returned, so the amount taken over must be 3 * 50 = 150
        // and not the 200 of the sale.
        f.AdoqLines.fieldByName("Quantity").setValue(3); // lowered in the list
        f.AdoqLines.post();
        f.AdoqLines.last();
        f.AdoqLines.edit();
        f.AdoqLines.fieldByName("IsSelect").setValue(1);
        f.AdoqLines.post();
        f.bt_okClick();
    });
    w->BtOrder->click();
    const QList<bills::BillRecord> lines = w->ScreenLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text("GoodsId"), "A1");
    EXPECT_EQ(lines[0].number("Quantity"), 3);
    EXPECT_EQ(lines[0].number("Sums"), 150);
    // Through this id the save finds the sales line whose returned quantity it has to raise.
    EXPECT_EQ(lines[0].value("OutLineId").toLongLong(), ids[0]);
    EXPECT_EQ(lines[1].text("GoodsId"), "S9");
    EXPECT_EQ(w->EditOutNo->text(), source);
    EXPECT_EQ(w->EditClient->Hint, "C2");
    EXPECT_EQ(w->EditClient->text(), QStringLiteral("客户乙"));

    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    // The returned quantities are written to the sales lines: 3 for A1 as lowered in the list, and
    // 1 for S9, whose quantity was left as offered.
    EXPECT_EQ(one("select BackQty from DetailGsO where Id = :i", {{":i", ids[0]}}).toDouble(), 3);
    EXPECT_EQ(one("select BackQty from DetailGsO where Id = :i", {{":i", ids[2]}}).toDouble(), 1);
    EXPECT_EQ(one("select BillOutNo from GoodsOutT").toString(), source);
    EXPECT_EQ(one("select count(*) from DetailGsOutT where OldBillNo = :s", {{":s", source}}).toInt(), 2);
}

TEST_F(BillOutTWindowTest, TheFinderListsEachBillOnceNewestFirstByItsFilters)
{
    // Two lines with the same goods: joining bills to their lines would list this bill twice under
    // the goods filter, and the test expects it once.
    storedSale("XS24031000001", "2024-03-10", "C1", "P-77", {{"A1", 2}, {"A1", 3}});
    storedSale("XS24031200001", "2024-03-12", "C2", "", {{"A2", 1}});
    storedSale("XS24031400001", "2024-03-14", "C1", "", {{"A2", 1}, {"A1", 1}});
    storedSale("XS24022000001", "2024-02-20", "C1", "", {{"A1", 1}});
    // The first line sold 2 and has 2 back, so nothing of it is left to return; the second still
    // offers its 3.
    db().execute("update DetailGsO set BackQty = 2 where BillNo = 'XS24031000001' and ItemIndex = 1");
    TFrmFindOutBill f;
    script.dialog<TFrmFindOutBill>([&](TFrmFindOutBill& d) {
        // The February bill is missing because the finder opens with a date range that does not
        // reach back to it.
        EXPECT_EQ(bills(d), (QStringList{"XS24031400001", "XS24031200001", "XS24031000001"}));
        const struct {
            const char* name;
            const char *number, *client, *clientCode, *goods, *goodsCode;
            QStringList expected;
        } rows[] = {
            {"number", "0312", "", "", "", "", {"XS24031200001"}},
            {"voucher", "p-7", "", "", "", "", {"XS24031000001"}},
            {"client picked", "", "客户甲", "C1", "", "", {"XS24031400001", "XS24031000001"}},
            {"client typed", "", "乙", "", "", "", {"XS24031200001"}},
            {"goods picked", "", "", "", "苹果", "A1", {"XS24031400001", "XS24031000001"}},
            {"goods and client", "", "客户甲", "C1", "香蕉", "A2", {"XS24031400001"}},
        };
        for (const auto& r : rows) {
            // One field searches both the bill number and the voucher, by a part of the text and
            // regardless of case: "p-7" finds P-77. Each row writes all the filters, so nothing
            // carries over from the row before.
            d.ed_billno->setText(r.number);
            d.EditObj->setText(QString::fromUtf8(r.client));
            // The tool tip holds the code of a picked client or goods. An empty one means that the
            // name was just typed, and then a part of the name is enough to match.
            d.EditObj->setToolTip(r.clientCode);
            d.EditGoods->setText(QString::fromUtf8(r.goods));
            d.EditGoods->setToolTip(r.goodsCode);
            d.bt_findClick();
            EXPECT_EQ(bills(d), r.expected) << r.name;
        }
        // The tool tips are not reset here. The last one named A2, which the February bill does
        // not contain, so a code must stop counting once its text is emptied.
        d.ed_billno->clear();
        d.EditObj->clear();
        d.EditGoods->clear();
        d.Date1->setDate(QDate(2024, 2, 1));
        // The end date is the bill's own date, so the range includes its last day.
        d.Date2->setDate(QDate(2024, 2, 20));
        d.bt_findClick();
        EXPECT_EQ(bills(d), QStringList{"XS24022000001"});
        // The lines offer what is left to return (the first line is returned in full); "全选"
        // ticks them all.
        d.Date2->setDate(QDate(2024, 3, 31));
        d.ed_billno->setText("XS24031400001");
        d.bt_findClick();
        EXPECT_EQ(d.AdoqLines.recordCount(), 2);
        d.ed_billno->setText("XS24031000001");
        d.bt_findClick();
        // Of the two lines of this bill, the one already returned in full is not offered.
        ASSERT_EQ(d.AdoqLines.recordCount(), 1);
        d.AdoqLines.first();
        EXPECT_EQ(d.AdoqLines.fieldByName("Quantity").asFloat(), 3);
        d.BtAllClick();
        for (int r = 0; r < d.AdoqLines.rowCount(); ++r) {
            d.AdoqLines.moveToRow(r);
            EXPECT_EQ(d.AdoqLines.fieldByName("IsSelect").asInteger(), 1);
        }
        d.bt_okClick();
    });
    // Blocks until the function set above has confirmed the dialog. The chosen bill and its client
    // are then read from the closed finder.
    ui::DialogService::exec(&f);
    EXPECT_EQ(f.SelectedBillNo, "XS24031000001");
    EXPECT_EQ(f.SelectedClient, "C1");
    EXPECT_EQ(f.SelectedClientName, QStringLiteral("客户甲"));
}

TEST_F(BillOutTWindowTest, TheWholeRefundAndTheClientCard)
{
    TFrmBillOutT* w = open();
    ASSERT_TRUE(w);
    header(w);
    enterLine(w, "A1", "10", "50");
    // Takes no deduction and refunds the whole amount, 10 * 50 = 500.
    w->BtAllPay->click();
    EXPECT_EQ(w->EditDecSum->text(), "0");
    EXPECT_EQ(w->EditPay->text(), "500");
    script.dialog<sales::TFrmClientDetail>([](sales::TFrmClientDetail& d) {
        EXPECT_EQ(d.ClientId, "C1");
        EXPECT_EQ(d.EditName->text(), QStringLiteral("客户甲"));
        EXPECT_EQ(d.EditAddr->text(), QStringLiteral("北京路1号"));
        // Closes the card from inside; otherwise the click below would not return from the modal
        // dialog.
        d.BitBtn1Click();
    });
    w->BtData->click();
    // With the refund from an account, the save pays it out.
    w->EditAccount->setText(QStringLiteral("现金"));
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    EXPECT_EQ(test::Balance(db(), "现金"), 500);
    // The refund is stored among the receipts as a negative amount, while the cash balance falls
    // from 1000 to 500.
    EXPECT_EQ(one("select PaySum from GoodsGet").toDouble(), -500);
}
