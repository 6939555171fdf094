// "经营状况分析(时间段)" and its "损益明细" as the user reaches them: opened from the menu on the
// business month, searched over a period, the five totals refused, each item's movements adding
// up to the item (less the differences the detail is known to show), bills opened by prefix, a
// failing refill keeping the rows shown, and the two analyses keeping their rows apart.

#include "core/uMain.h"
#include "framework/bases/uShowMess.h"
#include "platform/db/FaultInjection.h"
#include "queries/statistics/GainDetail.h"
#include "queries/statistics/OperatingAmounts.h"
#include "tests/queries/statistics/PeriodAnalysesFixture.h"

#include <QApplication>

namespace test {
namespace {

using queries::TFrmMonGainDlt;
using queries::TFrmMonGainStat1;

// Drives the operating-result window and its detail window over a test database. Tests open
// windows by triggering menu items, and a window is already filled for the business month when it
// opens, so ledger rows a test needs go in first. Expected rows come either from the same
// ReadOperatingAmounts and OperatingRows calls over the test's connection or from hand-computed
// March figures. The shared `script` hands out queued answers to message boxes and records their
// texts, so an answer is queued before the click that raises the box.
class OperatingResultWindowTest : public PeriodAnalysesFixture {
protected:
    // Builds "name|amount" strings in the layout rows() gives for ItemName and ItemSum, so the two
    // lists compare as text, order included. The stored units go through UnitsToAmount first.
    QStringList expectedRows(const QDate& from, const QDate& to)
    {
        QStringList out;
        for (const queries::OperatingRow& r : queries::OperatingRows(queries::ReadOperatingAmounts(db(), from, to)))
            out << r.itemName + u'|' + sys::floatToStr(queries::UnitsToAmount(r.itemSum));
        return out;
    }
    static QStringList shownRows(TFrmMonGainStat1* w) { return rows(w, {"ItemName", "ItemSum"}); }
    // Σ(AddSum − DecSum) of the detail window's rows.
    static double detailNet(TFrmMonGainDlt* d)
    {
        // Walks the window's own dataset, so its cursor is left past the last row when this
        // returns.
        double net = 0;
        db::DataSet& ds = d->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next())
            net += ds.fieldByName(QStringLiteral("AddSum")).asFloat() - ds.fieldByName(QStringLiteral("DecSum")).asFloat();
        return net;
    }
    // Searches the application's top-level widgets, because the wait form is not reachable through
    // the window under test.
    static bool waitFormShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<framework::TFrmShowMess*>(w) && w->isVisible()) return true;
        return false;
    }
};

TEST_F(OperatingResultWindowTest, OpensOnTheBusinessMonthAndSearchesAPeriod)
{
    PeriodBooks(db()).installMarch();
    TFrmMonGainStat1* w = open<TFrmMonGainStat1>("NMonGainStat");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->DateFrom->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w->DateTo->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    EXPECT_FALSE(w->BtFind->isVisible());
    // The period ends on 15 March, so the expenses, other income and adjustments that installMarch
    // dates from the 16th to the 20th stay out until the next search.
    EXPECT_EQ(shownRows(w), expectedRows(QDate(2024, 3, 1), QDate(2024, 3, 15)));

    search(w, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-31"));
    const QStringList march = shownRows(w);
    // Asserted rather than expected, since first(), at(1) and last() below need the rows to exist.
    ASSERT_EQ(march.size(), 20);
    EXPECT_EQ(march.first(), QStringLiteral("【收入类】|120.25"));
    // 100 sold, less 30 for the reversed sale and 20 for the sales return, gives 50. The retail
    // return's 5 and the April sale are left out.
    EXPECT_EQ(march.at(1), QStringLiteral("     [销售收入]|50"));
    // Income 120.25 less expenditure 163.75.
    EXPECT_EQ(march.last(), QStringLiteral("【利润】|-43.5"));

    // Brought forward by its item, it keeps its rows and period.
    main.Item(QStringLiteral("NMonGainStat"))->trigger();
    EXPECT_EQ(find<TFrmMonGainStat1>(), w);
    EXPECT_EQ(shownRows(w), march);

    // A start after the end: the twenty rows, all 0.
    search(w, QDate(2024, 3, 31), QDate(2024, 3, 1));
    const QStringList inverted = shownRows(w);
    ASSERT_EQ(inverted.size(), 20);
    // The separator is part of the suffix, so an amount such as 10 does not pass as 0.
    for (const QString& r : inverted) EXPECT_TRUE(r.endsWith(QStringLiteral("|0"))) << r.toStdString();
}

// No movements are installed: the total rows are there to select even when the books give no
// amounts. The leading spaces belong to the labels, as select looks up ItemName with them.
TEST_F(OperatingResultWindowTest, TheTotalRowsHaveNoDetail)
{
    TFrmMonGainStat1* w = open<TFrmMonGainStat1>("NMonGainStat");
    for (const char* total : {"【收入类】", "     [商品类其他收入]", "【支出类】", "     [商品类其他支出]", "【利润】"}) {
        SCOPED_TRACE(total);
        // Drops the texts of the previous total, so the comparison below sees this round's message
        // alone.
        script.clear();
        ASSERT_TRUE(select(w, QString::fromUtf8(total)));
        script.answer(QMessageBox::Ok);
        w->BtLook->trigger();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请先选择明细类!")});
        EXPECT_FALSE(find<TFrmMonGainDlt>());
    }
}

TEST_F(OperatingResultWindowTest, EachItemsMovementsAddUpToItsAmount)
{
    PeriodBooks(db()).installMarch();
    TFrmMonGainStat1* w = open<TFrmMonGainStat1>("NMonGainStat");
    search(w, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // What each list shows beyond its item: the NoCalcu bills, the retail returns the cost of
    // sales subtracts but does not list, the funds adjustments booked on the other side.
    const struct {
        const char* item;
        // The detail's net minus the item's amount. For [调帐收入] the item is 1 + 2 + 4 = 7, but the
        // funds increase of 4 sits in GetSum, so the detail nets 1 + 2 - 4 = -1, which is 7 - 8.
        double more;
        int rows;
    } cases[] = {
        {"     [销售收入]", 0, 3},         {"        其他入库收入", 0, 1}, {"        库存调价收入", 0, 1},
        {"        库存盘点收入", 0, 1},    {"        调拨差价收入", 0, 2}, {"        产品入仓收入", 0, 1},
        {"        组拆差价收入", 0, 2},    {"     [其他收入]", 50, 2},  {"     [调帐收入]", -8, 3},
        {"     [销售成本]", 3, 3},         {"        其他出库支出", 0, 1}, {"        领料出库支出", 0, 2},
        {"     [费用支出]", 0, 1},         {"     [其他支出]", 40, 2},  {"     [调帐支出]", -80, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromUtf8(c.item);
        const double amount = value(w, item).toDouble();
        ASSERT_TRUE(select(w, item));
        // Calls the grid's double-click handler directly; the other detail tests go through
        // BtLook.
        w->DBGridEh1->OnDblClick(w->DBGridEh1);
        TFrmMonGainDlt* d = find<TFrmMonGainDlt>();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-31"));
        EXPECT_EQ(d->ADOQueryBill.recordCount(), c.rows);
        // The net is summed in doubles, hence the tolerance. For [销售成本] the item is 45.75 and the
        // detail 48.75, as the retail return of -3 is not listed.
        EXPECT_NEAR(detailNet(d), amount + c.more, 1e-9);
        EXPECT_NEAR(footerValue(d, "AddSum") - footerValue(d, "DecSum"), amount + c.more, 1e-9);
    }
}

TEST_F(OperatingResultWindowTest, TheDetailOpensTheBillOfARowByItsPrefix)
{
    using K = ledgers::GoodsBillKind;
    const QString sale = SaveBill(db(), {K::Sale, {{"G1", 3, 10}}}, false);
    const QString funds = SaveMoneyBill(db(), MoneyBillOf(ledgers::MoneyBillKind::AddZj));
    const QString receivable = SaveMoneyBill(db(), MoneyBillOf(ledgers::MoneyBillKind::AddYs));
    TFrmMonGainStat1* w = open<TFrmMonGainStat1>("NMonGainStat");
    const struct {
        const char* item;
        QString number;
        const char* opens; // the bill window's class; empty: nothing opens
    } cases[] = {
        {"     [销售收入]", sale, "TFrmBillOut"},
        {"     [调帐收入]", receivable, "TFrmOtheraddys"},
        {"     [调帐收入]", funds, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        // Closing all windows destroys the use of the earlier pointer, so `w` is fetched again on
        // the next line.
        closeAll();
        w = open<TFrmMonGainStat1>("NMonGainStat");
        ASSERT_TRUE(select(w, QString::fromUtf8(c.item)));
        w->BtLook->trigger();
        TFrmMonGainDlt* d = find<TFrmMonGainDlt>();
        ASSERT_TRUE(d);
        // The row under the cursor decides which bill BtLook opens.
        ASSERT_TRUE(d->ADOQueryBill.locate(QStringLiteral("BillNo"), c.number));
        // Counted with the detail already open, so a difference can come from the bill window
        // alone.
        const int before = windowCount();
        d->BtLook->trigger();
        if (!*c.opens) {
            EXPECT_EQ(windowCount(), before);
            continue;
        }
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        ASSERT_TRUE(sub);
        // Compares the end of the class name, which leaves room for a namespace in front of it.
        EXPECT_TRUE(QString::fromLatin1(sub->widget()->metaObject()->className()).endsWith(QString::fromLatin1(c.opens)));
    }
}

// Fails each write statement of a refill in turn and checks that the window, and the table behind
// it, still hold the old rows.
TEST_F(OperatingResultWindowTest, AFailingRefillKeepsTheRowsShown)
{
    PeriodBooks(db()).installMarch();
    TFrmMonGainStat1* w = open<TFrmMonGainStat1>("NMonGainStat");
    const QStringList shown = shownRows(w);
    db::faults::reset();
    // A refill over the period already shown: it counts the write statements without changing the
    // rows that `shown` holds.
    search(w, QDate(2024, 3, 1), QDate(2024, 3, 15));
    const int steps = db::faults::writeStatementsSeen();
    ASSERT_GE(steps, 21) << "the emptying and the twenty rows";
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE(n);
        script.clear();
        // Restarts the statement count, so that n is counted from this search's first write.
        db::faults::reset();
        db::faults::failWriteStatement(n);
        script.answer(QMessageBox::Ok);
        search(w, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // Lifts the fault before the checks, which read the database again.
        db::faults::reset();
        EXPECT_EQ(script.texts().size(), 1) << "the error shown";
        EXPECT_FALSE(waitFormShown());
        EXPECT_EQ(shownRows(w), shown);
        // What the table holds for the window is what it shows.
        w->ADOQueryBill.close();
        w->ADOQueryBill.open();
        EXPECT_EQ(shownRows(w), shown);
    }
    // With no fault set the same search goes through, so the failed tries left nothing behind that
    // blocks it.
    search(w, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(shownRows(w), expectedRows(QDate(2024, 3, 1), QDate(2024, 3, 31)));
}

TEST_F(OperatingResultWindowTest, TheTwoAnalysesKeepTheirRowsApart)
{
    PeriodBooks(db()).installMarch();
    TFrmMonGainStat1* gain = open<TFrmMonGainStat1>("NMonGainStat");
    auto* assets = open<queries::TFrmMonAcctStat1>("NMonAcctStat");
    ASSERT_TRUE(gain && assets);
    const QStringList gainRows = shownRows(gain);
    const QStringList assetRows = rows(assets, {"ItemName", "ItemSum", "TotalSum"});
    search(assets, QDate(2024, 1, 1), QDate(2024, 3, 31));
    // Reopening reads the rows from the table again; without it the check could pass on rows the
    // dataset still held.
    gain->ADOQueryBill.close();
    gain->ADOQueryBill.open();
    EXPECT_EQ(shownRows(gain), gainRows);
    search(gain, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Returns the assets window to its opening period after the other window has refilled, so its
    // rows must equal the first ones.
    search(assets, QDate(2024, 3, 1), QDate(2024, 3, 15));
    EXPECT_EQ(rows(assets, {"ItemName", "ItemSum", "TotalSum"}), assetRows);
    EXPECT_EQ(shownRows(gain).size(), 20);
}

} // namespace
} // namespace test
