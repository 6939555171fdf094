// The money line queries of 【查帐】 > 流水帐 through their menu items: the receipt and payment
// lines in a fresh modal window per use, matched exactly by number and found by a partner's code
// or full name, their re-query leaving no date line; the expense, income and expenditure lines
// opening their bills read-only; the bank bills with their amounts summed.

#include "ledgers/accounts/lines/uFareDlt.h"
#include "ledgers/accounts/lines/uGetDlt.h"
#include "ledgers/accounts/lines/uInComeDlt.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"
#include "ledgers/accounts/lines/uOtherBankDlt.h"
#include "ledgers/accounts/lines/uPayDlt.h"
#include "ledgers/browsers/uBillListCond.h"
#include "money/other/uOtherFare.h"
#include "money/other/uOtherInCome.h"
#include "money/other/uOtherOutCome.h"
#include "tests/queries/flows/MoneyQueryFixture.h"

using ledgers::MoneyBillKind;
using K = MoneyBillKind;

namespace {

// Seeds one sale and one purchase, then a receipt of 20 that settles the sale and a payment of 15
// that settles the purchase, and keeps their numbers to build the expected rows. The receipt and
// payment lines are read through modal(), whose callback runs while the window is up. The income,
// expense and bank windows stay open after their dialog, so those tests press the item and then
// look the window up. Bills for these windows are saved inside each test, before the item is
// pressed.
class MoneyLinesTest : public test::MoneyQueryFixture {
protected:
    void SetUp() override
    {
        MoneyQueryFixture::SetUp();
        sale = test::SaveBill(db(), test::TwoLineBill(ledgers::GoodsBillKind::Sale), false);
        purchase = test::SaveBill(db(), test::TwoLineBill(ledgers::GoodsBillKind::Purchase), false);
        test::MoneyFixture r = test::MoneyBillOf(K::Receipt);
        // The receipt refers to the sale by the number SaveBill returned, so the goods bill has to
        // be saved first; the payment below depends on the purchase in the same way.
        r.settles = sale;
        r.amount = 20;
        receipt = test::SaveMoneyBill(db(), r);
        test::MoneyFixture p = test::MoneyBillOf(K::Payment);
        p.settles = purchase;
        p.amount = 15;
        payment = test::SaveMoneyBill(db(), p);
    }
    // The receipt lines found with the dialog filled by `fill`: "<receipt>|<sale>|<amount>".
    QStringList receiptLines(const std::function<void(ledgers::TFrmGetCondDlt&)>& fill)
    {
        QStringList out;
        // The rows are copied out inside the callback, because modal() closes the window right
        // after it and expects the object to be released.
        modal<ledgers::TFrmGetDlt, ledgers::TFrmGetCondDlt>("NQryGetDlt", fill, [&](ledgers::TFrmGetDlt& w) {
            out = rows(&w, {"FundBillNo", "BillNo", "PaySum"});
        });
        return out;
    }
    QString sale, purchase, receipt, payment;
};

} // namespace

TEST_F(MoneyLinesTest, NumbersMatchExactlyAndAPartnerIsFoundByCodeOrFullName)
{
    // The books hold a single receipt, so each case below comes down to this one line or no line
    // at all.
    const QString line = receipt + u'|' + sale + QStringLiteral("|20");
    // The partial numbers test both ends: left(8) keeps only the start of the sale's number,
    // mid(2) drops the first two characters of the receipt's. In the last case modal() has already
    // set the start to 2024-03-01, so an end of 2024-02-29 lies before it and the range holds
    // nothing.
    const struct {
        const char* what;
        std::function<void(ledgers::TFrmGetCondDlt&)> fill;
        bool found;
    } cases[] = {
        {"no condition", {}, true},
        {"the sale's number", [&](ledgers::TFrmGetCondDlt& d) { d.EditBillNo->setText(sale); }, true},
        {"part of the sale's number", [&](ledgers::TFrmGetCondDlt& d) { d.EditBillNo->setText(sale.left(8)); }, false},
        {"the receipt's number", [&](ledgers::TFrmGetCondDlt& d) { d.EditFundBillNo->setText(receipt); }, true},
        {"part of the receipt's number", [&](ledgers::TFrmGetCondDlt& d) { d.EditFundBillNo->setText(receipt.mid(2)); },
         false},
        {"the client's code", [](ledgers::TFrmGetCondDlt& d) { d.EditClient->setText("C1"); }, true},
        {"the client's full name", [](ledgers::TFrmGetCondDlt& d) { d.EditClient->setText("客户甲"); }, true},
        {"part of the client's name", [](ledgers::TFrmGetCondDlt& d) { d.EditClient->setText("客户"); }, false},
        {"the month before", [](ledgers::TFrmGetCondDlt& d) { d.DateTo->setDate(QDate(2024, 2, 29)); }, false},
    };
    // Each pass goes through the menu again with a new dialog and window, so no condition carries
    // over from the case before.
    for (const auto& c : cases)
        EXPECT_EQ(receiptLines(c.fill), c.found ? QStringList{line} : QStringList()) << c.what;

    QStringList payments;
    // Name and purchase number are given together and must both hold. The supplier is typed by
    // full name, yet the row read back carries the code K1 beside it.
    modal<ledgers::TFrmPayDlt, ledgers::TFrmPayCondDlt>(
        "NQryPayDlt", [&](ledgers::TFrmPayCondDlt& d) { d.EditSupplier->setText("供应商甲"); d.EditBillNo->setText(purchase); },
        [&](ledgers::TFrmPayDlt& w) {
            payments = rows(&w, {"FundBillNo", "BillNo", "Supplier", "Name", "PaySum"});
            EXPECT_EQ(footer(&w, "PaySum"), "15.00");
        });
    EXPECT_EQ(payments, QStringList{payment + u'|' + purchase + QStringLiteral("|K1|供应商甲|15")});
}

TEST_F(MoneyLinesTest, EachUseOfTheReceiptLinesIsAFreshModalWindowWhoseReQueryDropsTheDateLine)
{
    // Set only inside the callback, so a non-null value at the end proves that the window was
    // shown. The window is gone by then, and the pointer is tested but not dereferenced.
    const ledgers::TFrmGetDlt* first = nullptr;
    modal<ledgers::TFrmGetDlt, ledgers::TFrmGetCondDlt>("NQryGetDlt", {}, [&](ledgers::TFrmGetDlt& w) {
        first = &w;
        // modal() sets only the start date, so the 15th is the end date the dialog itself
        // proposed.
        EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        EXPECT_EQ(w.ADOQueryBill.recordCount(), 1);
        // Re-queried on a period after the receipt: no rows, and no date line on screen or paper.
        script.dialog<ledgers::TFrmGetCondDlt>([](ledgers::TFrmGetCondDlt& d) {
            d.DateFrom->setDate(QDate(2024, 3, 11));
            d.BtConfirm->click();
        });
        // The dialog's answer is registered before this click, since the click is what opens the
        // dialog.
        w.BtFindClick();
        EXPECT_EQ(w.ADOQueryBill.recordCount(), 0);
        EXPECT_EQ(w.LbCaption->text(), QString());
        EXPECT_EQ(w.DateCaption, QString());
        // Cancelled, it keeps its rows.
        script.dialog<ledgers::TFrmGetCondDlt>([](ledgers::TFrmGetCondDlt& d) { d.BtCancel->click(); });
        w.BtFindClick();
        // The previous re-query already left no rows, so what remains to check after a cancel is
        // that the query is still open.
        EXPECT_TRUE(w.ADOQueryBill.isActive());
    });
    EXPECT_EQ(windowCount(), 0);
    // The next use starts again from the menu's dialog, in a window of its own.
    modal<ledgers::TFrmGetDlt, ledgers::TFrmGetCondDlt>("NQryGetDlt", {}, [&](ledgers::TFrmGetDlt& w) {
        EXPECT_EQ(w.ADOQueryBill.recordCount(), 1);
        EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    });
    EXPECT_TRUE(first);
    // Cancelled from the menu, nothing is shown.
    script.dialog<ledgers::TFrmGetCondDlt>([](ledgers::TFrmGetCondDlt& d) { d.BtCancel->click(); });
    // Triggered directly, because modal() would confirm the dialog and wait for a window to look
    // at.
    main.Item("NQryGetDlt")->trigger();
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(MoneyLinesTest, TheIncomeWindowSumsBothAmountsAndOpensEachBillByItsPrefix)
{
    test::MoneyFixture in = test::MoneyBillOf(K::Income);
    in.lines = {{QStringLiteral("利息收入"), 70}};
    const QString income = test::SaveMoneyBill(db(), in);
    const QString outcome = test::SaveMoneyBill(db(), test::MoneyBillOf(K::Outcome));
    // The dialog proposes the computer's month; the books are of March 2024.
    const QDate today = QDate::currentDate();
    pressItem<ledgers::TFrmInComeCondDlt>("NOtherInCome", [&](ledgers::TFrmInComeCondDlt& d) {
        // The proposed dates are checked before they are overwritten with the month of the books.
        EXPECT_EQ(d.DateFrom->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(d.DateTo->date(), today);
        d.DateFrom->setDate(QDate(2024, 3, 1));
        d.DateTo->setDate(QDate(2024, 3, 31));
    });
    auto* w = find<ledgers::TFrmInComeDlt>();
    ASSERT_TRUE(w);
    // Income goes in Itemsum and expenditure in Itemsumz, with 0 in the other column, so the
    // footers 70.00 and 100.00 stay separate totals.
    EXPECT_EQ(rows(w, {"FundBillNo", "Itemsum", "Itemsumz"}),
              (QStringList{income + QStringLiteral("|70|0"), outcome + QStringLiteral("|0|100")}));
    EXPECT_EQ(footer(w, "Itemsum"), "70.00");
    EXPECT_EQ(footer(w, "Itemsumz"), "100.00");

    // The current row decides which form opens: the first row is the income bill, the last the
    // expenditure bill. The button and the double click are each tried on one of them.
    w->ADOQueryBill.first();
    w->BtLookClick();
    EXPECT_TRUE(find<money::TFrmOtherInCome>());
    w->ADOQueryBill.last();
    w->DBGridEh1DblClick();
    EXPECT_TRUE(find<money::TFrmOtherOutCome>());

    // A typed type must equal the stored one.
    pressItem<ledgers::TFrmInComeCondDlt>("NOtherInCome", [](ledgers::TFrmInComeCondDlt& d) {
        d.DateFrom->setDate(QDate(2024, 3, 1));
        d.DateTo->setDate(QDate(2024, 3, 31));
        // 利息 is only the beginning of the stored 利息收入, so a partial match would find a row here.
        d.EditFare->setText("利息");
    });
    EXPECT_EQ(find<ledgers::TFrmInComeDlt>()->ADOQueryBill.recordCount(), 0);
}

TEST_F(MoneyLinesTest, AnExpenseLineOpensItsBillByButtonAndDoubleClickAndBankBillsAreSummed)
{
    const QString fare = test::SaveMoneyBill(db(), test::MoneyBillOf(K::Fare));
    pressItem<ledgers::TFrmFareCondDlt>("NOtherFare", [](ledgers::TFrmFareCondDlt& d) { d.EditOperationer->setText("王五"); });
    auto* w = find<ledgers::TFrmFareDlt>();
    ASSERT_TRUE(w);
    // One bill yields three rows, one per expense line, and together they make the 100.00 in the
    // footer.
    EXPECT_EQ(w->ADOQueryBill.recordCount(), 3);
    EXPECT_EQ(footer(w, "ItemSum"), "100.00");
    EXPECT_EQ(w->DBGridEh1->toolTip(), QStringLiteral("双击查看单据"));
    w->DBGridEh1DblClick();
    auto* bill = find<money::TFrmOtherFare>();
    ASSERT_TRUE(bill);
    EXPECT_FALSE(bill->BtEdit->isEnabled());
    EXPECT_FALSE(bill->BtDelete->isEnabled());

    test::SaveMoneyBill(db(), test::MoneyBillOf(K::Bank));
    // The second transfer runs from 银行 to 现金. Its 25 brings the footer to 75.00, and its source
    // account lets the last query single it out.
    test::MoneyFixture second = test::MoneyBillOf(K::Bank);
    second.amount = 25;
    second.account = QStringLiteral("银行");
    second.accountIn = QStringLiteral("现金");
    test::SaveMoneyBill(db(), second);
    pressItem<ledgers::TFrmBankCond>("NOtherBankDlt", [](ledgers::TFrmBankCond& d) { d.DateFrom->setDate(QDate(2024, 3, 1)); });
    auto* bank = find<ledgers::TFrmOtherBankDlt>();
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->ADOQueryBill.recordCount(), 2);
    EXPECT_EQ(footer(bank, "Sums"), "75.00");
    pressItem<ledgers::TFrmBankCond>("NOtherBankDlt", [](ledgers::TFrmBankCond& d) {
        d.DateFrom->setDate(QDate(2024, 3, 1));
        d.EditAccountNo1->setText("银行");
    });
    // The window found earlier is read again: pressing the item a second time refilled it with the
    // narrower result.
    EXPECT_EQ(rows(bank, {"AccountNo1", "AccountNo2", "Sums", "ClerkName"}), QStringList{"银行|现金|25|王五"});
}
