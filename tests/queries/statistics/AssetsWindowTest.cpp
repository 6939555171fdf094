// "资产负债分析(时间段)" as the user reaches it: its rows and spacers, the stock rule at both ends,
// the accounts as the saved query returns them, the receivables and payables (a partner that is
// both counting on both sides), and each row's drill into the window that lists its parts for the
// same period, whose figures agree with the row.

#include "ledgers/accounts/journals/uBankDlt.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/accounts/partners/uQryPay.h"
#include "ledgers/stock/uStockTotal.h"
#include "tests/queries/statistics/PeriodAnalysesFixture.h"

namespace test {
namespace {

using queries::TFrmMonAcctStat1;

const QString Stock = QStringLiteral("【库存商品总值】");
const QString Cash = QStringLiteral("【现金银行余额】");
const QString Receivable = QStringLiteral("【期末欠收款】");
const QString Payable = QStringLiteral("【期末欠付款】");

class AssetsWindowTest : public PeriodAnalysesFixture {
protected:
    void SetUp() override
    {
        PeriodAnalysesFixture::SetUp();
        using K = ledgers::GoodsBillKind;
        // Stock and debts moving before, in and after March's first half.
        FixtureBill purchase = TwoLineBill(K::Purchase);
        purchase.date = QDate(2024, 2, 20);
        purchase.pay = 20;
        SaveBill(db(), purchase, false);
        FixtureBill sale = TwoLineBill(K::Sale);
        sale.date = QDate(2024, 3, 10);
        sale.pay = 10;
        SaveBill(db(), sale, false);
        SaveMoneyBill(db(), MoneyBillOf(ledgers::MoneyBillKind::Receipt));
        FixtureBill later{K::OtherIn, {{"G2", 5, 3}}};
        later.date = QDate(2024, 3, 20);
        SaveBill(db(), later, false);
    }
    TFrmMonAcctStat1* window() { return open<TFrmMonAcctStat1>("NMonAcctStat"); }
    double stockNow() { return db().scalar(QStringLiteral("SELECT SUM(CostSum) FROM GoodsStock")).toDouble(); }
};

TEST_F(AssetsWindowTest, ListsStockAccountsAndDebtsWithSpacersBetween)
{
    TFrmMonAcctStat1* w = window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    EXPECT_EQ(items(w), (QStringList{Stock, "", Cash, "现金", "银行", "", Receivable, "", Payable}));
    for (const char* column : {"ItemSum", "TotalSum"}) {
        EXPECT_TRUE(value(w, Stock, column).isValid());
        w->ADOQueryBill.setRecNo(2);
        EXPECT_TRUE(w->ADOQueryBill.fieldByName(QString::fromLatin1(column)).isNull()) << "a spacer";
    }
    // The accounts add up to the cash row; the receipt of the 10th is in 现金's period.
    const double first = value(w, "现金").toDouble() + value(w, "银行").toDouble();
    const double last = value(w, "现金", "TotalSum").toDouble() + value(w, "银行", "TotalSum").toDouble();
    EXPECT_NEAR(value(w, Cash).toDouble(), first, 1e-9);
    EXPECT_NEAR(value(w, Cash, "TotalSum").toDouble(), last, 1e-9);
    EXPECT_NE(value(w, "现金").toDouble(), value(w, "现金", "TotalSum").toDouble());
}

TEST_F(AssetsWindowTest, TheStockFollowsTheStockRuleAtBothEnds)
{
    TFrmMonAcctStat1* w = window();
    // The receipt of the 20th lies after the period: the end is the stock now without it.
    const double after = db().scalar(QStringLiteral("SELECT SUM(InCostSum) FROM GsInOutDlt WHERE Dates >= '2024-03-16'"))
                             .toDouble();
    EXPECT_GT(after, 0);
    EXPECT_NEAR(value(w, Stock, "TotalSum").toDouble(), stockNow() - after, 1e-9);
    // No movement after the end: the end is the stock now.
    search(w, QDate(2024, 3, 1), QDate(2024, 12, 31));
    EXPECT_NEAR(value(w, Stock, "TotalSum").toDouble(), stockNow(), 1e-9);
    // The start takes back what March moved: the sale's cost out, the receipt's in.
    const double moved = db().scalar(QStringLiteral("SELECT SUM(COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0)) "
                                                    "FROM GsInOutDlt WHERE Dates >= '2024-03-01'"))
                             .toDouble();
    EXPECT_NE(moved, 0);
    EXPECT_NEAR(value(w, Stock).toDouble(), stockNow() - moved, 1e-9);
    // A start after the end: start and end agree, for the stock and both debts.
    search(w, QDate(2024, 3, 20), QDate(2024, 3, 10));
    for (const QString& row : {Stock, Receivable, Payable})
        EXPECT_EQ(value(w, row), value(w, row, "TotalSum")) << row.toStdString();
}

TEST_F(AssetsWindowTest, APartnerThatIsBothCountsOnBothSides)
{
    TFrmMonAcctStat1* w = window();
    QList<double> before;
    for (const QString& row : {Receivable, Payable})
        before << value(w, row).toDouble() << value(w, row, "TotalSum").toDouble();
    // Owing 100 as a client and owed 30 as a supplier; a client without opening debts counts 0.
    db().execute(QStringLiteral("INSERT INTO Client (Id, Name, IsClient, IsSupplier, FirstOwe, SFirstOwe) "
                                "VALUES ('CK', '甲乙两用', 1, 1, 100, 30)"));
    db().execute(QStringLiteral("INSERT INTO Client (Id, Name, IsClient, FirstOwe) VALUES ('C9', '空期初', 1, NULL)"));
    search(w, QDate(2024, 3, 1), QDate(2024, 3, 15));
    const QList<double> change = {70, 70, -70, -70};
    int n = 0;
    for (const QString& row : {Receivable, Payable}) {
        for (const char* column : {"ItemSum", "TotalSum"}) {
            EXPECT_NEAR(value(w, row, column).toDouble(), before[n] + change[n], 1e-9) << row.toStdString() << column;
            ++n;
        }
    }
}

TEST_F(AssetsWindowTest, WithoutAccountsTheCashRowIsZeroAndTheSpacerFollows)
{
    db().execute(QStringLiteral("DELETE FROM AccountSet"));
    TFrmMonAcctStat1* w = window();
    EXPECT_EQ(items(w), (QStringList{Stock, "", Cash, "", Receivable, "", Payable}));
    EXPECT_EQ(value(w, Cash).toDouble(), 0);
    EXPECT_EQ(value(w, Cash, "TotalSum").toDouble(), 0);
}

TEST_F(AssetsWindowTest, EachRowOpensItsPartsForTheSamePeriod)
{
    TFrmMonAcctStat1* w = window();
    search(w, QDate(2024, 3, 5), QDate(2024, 3, 15));
    const int decimals = core::Session().AcctSettings.SumDeci;
    auto rounded = [decimals](const QVariant& v) { return core::RoundHalfAway(decimals, v.toDouble()); };

    // The stock totals, fresh, over every storage.
    ASSERT_TRUE(select(w, Stock));
    w->BtLook->trigger();
    auto* stock = find<ledgers::TFrmStockTotal>();
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->DateFrom->date(), QDate(2024, 3, 5));
    EXPECT_EQ(stock->DateTo->date(), QDate(2024, 3, 15));
    EXPECT_EQ(stock->LbCaption->text(), QStringLiteral("日期: 从2024-03-05 到 2024-03-15"));
    EXPECT_NEAR(footerValue(stock, "FirstSum"), rounded(value(w, Stock)), 1e-9);
    EXPECT_NEAR(footerValue(stock, "StkSum"), rounded(value(w, Stock, "TotalSum")), 1e-9);

    // The receivables and payables summaries over every partner.
    ASSERT_TRUE(select(w, Receivable));
    w->DBGridEh1->OnDblClick(w->DBGridEh1);
    auto* get = find<ledgers::TFrmGet>();
    ASSERT_TRUE(get);
    EXPECT_EQ(get->DateFrom->date(), QDate(2024, 3, 5));
    EXPECT_NEAR(footerValue(get, "Thisnotpay"), rounded(value(w, Receivable, "TotalSum")), 1e-9);
    ASSERT_TRUE(select(w, Payable));
    w->BtLook->trigger();
    auto* pay = find<ledgers::TFrmPay>();
    ASSERT_TRUE(pay);
    EXPECT_NEAR(footerValue(pay, "Thisnotpay"), rounded(value(w, Payable, "TotalSum")), 1e-9);

    // An account's journal, refilled for this window's dates whatever it showed before.
    main.Item(QStringLiteral("NOtherBank"))->trigger();
    auto* journal = find<ledgers::TFrmBankDlt>();
    ASSERT_TRUE(journal);
    journal->ShowJournalOf(QStringLiteral("银行"));
    ASSERT_TRUE(select(w, QStringLiteral("现金")));
    w->BtLook->trigger();
    EXPECT_EQ(find<ledgers::TFrmBankDlt>(), journal);
    EXPECT_EQ(journal->EditAccount->text(), QStringLiteral("现金"));
    EXPECT_EQ(journal->DateFrom->date(), QDate(2024, 3, 5));
    EXPECT_EQ(journal->DateTo->date(), QDate(2024, 3, 15));
    db::DataSet& lines = journal->ADOQueryBill;
    lines.first();
    EXPECT_NEAR(lines.fieldByName(QStringLiteral("Balance")).asFloat(), value(w, QStringLiteral("现金")).toDouble(), 1e-9);
    lines.last();
    EXPECT_NEAR(lines.fieldByName(QStringLiteral("Balance")).asFloat(),
                value(w, QStringLiteral("现金"), "TotalSum").toDouble(), 1e-9);

    // The cash total asks for an account; a spacer does nothing.
    const int open = windowCount();
    script.clear();
    ASSERT_TRUE(select(w, Cash));
    script.answer(QMessageBox::Ok);
    w->BtLook->trigger();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请选择明细帐户")});
    script.clear();
    w->ADOQueryBill.setRecNo(2);
    w->BtLook->trigger();
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(windowCount(), open);
}

} // namespace
} // namespace test
