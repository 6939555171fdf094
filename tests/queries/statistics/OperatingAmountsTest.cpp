// The operating result of a period: over a fixture with one movement of every counted type (and
// some that must not count) the twenty rows carry the hand-computed amounts; single movements
// move exactly their rows; real sales and returns, reversed in the browser's rule, leave every
// row as it was; each of the seventeen reads searches a date index.

#include "ledgers/browsers/GoodsBillReversal.h"
#include "platform/db/Statement.h"
#include "queries/statistics/OperatingAmounts.h"
#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/queries/statistics/PeriodBooks.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <functional>
#include <gtest/gtest.h>

namespace test {
namespace {

using queries::OperatingRow;
using queries::Units;

class OperatingAmountsTest : public ::testing::Test, public SessionFixture {
protected:
    PeriodBooks books{db()};

    QList<OperatingRow> rows(const QDate& from = QDate(2024, 3, 1), const QDate& to = QDate(2024, 3, 31))
    {
        return queries::OperatingRows(queries::ReadOperatingAmounts(db(), from, to));
    }
    static QList<double> sums(const QList<OperatingRow>& rows)
    {
        QList<double> out;
        for (const OperatingRow& r : rows) out << queries::UnitsToAmount(r.itemSum);
        return out;
    }
};

TEST_F(OperatingAmountsTest, TwentyRowsWithTheirLabelsAmountsAndTotals)
{
    books.installMarch();
    const struct {
        const char* label;
        double sum;
        bool total;
    } expected[] = {
        {"【收入类】", 120.25, true},           // (70 − 20) + 46.25 + 17 + 7
        {"     [销售收入]", 50, false},         // b 100 − 30 (reversed), less d 20
        {"     [商品类其他收入]", 46.25, true}, // rows 4 to 9
        {"        其他入库收入", 9, false},
        {"        库存调价收入", 3, false},
        {"        库存盘点收入", 3, false},     // 5 found, 2 lost
        {"        调拨差价收入", 0.5, false},
        {"        产品入仓收入", 30, false},
        {"        组拆差价收入", 0.75, false},
        {"     [其他收入]", 17, false},         // the NoCalcu bill left out
        {"     [调帐收入]", 7, false},          // receivable up, payable down, funds up
        {"【支出类】", 163.75, true},           // 45.75 + 16 + 13 + 19 + 70
        {"     [销售成本]", 45.75, false},      // a 60.75 less c 15 (sales and retail returns)
        {"     [商品类其他支出]", 16, true},    // rows 15 and 16
        {"        其他出库支出", 7, false},
        {"        领料出库支出", 9, false},     // 11 issued, 2 returned
        {"     [费用支出]", 13, false},
        {"     [其他支出]", 19, false},         // the NoCalcu bill left out
        {"     [调帐支出]", 70, false},         // receivable down, payable up, funds down
        {"【利润】", -43.5, true},
    };
    const QList<OperatingRow> got = rows();
    ASSERT_EQ(got.size(), int(std::size(expected)));
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(got[i].itemName, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(got[i].itemSum, Units(std::llround(expected[i].sum * 10000)));
        EXPECT_EQ(got[i].total, expected[i].total);
    }
    // The identities hold for these figures too: profit, the two subtotals.
    EXPECT_EQ(got[19].itemSum, got[0].itemSum - got[11].itemSum);
    Units sub = 0;
    for (int i = 3; i <= 8; ++i) sub += got[i].itemSum;
    EXPECT_EQ(got[2].itemSum, sub);
    EXPECT_EQ(got[13].itemSum, got[14].itemSum + got[15].itemSum);
}

TEST_F(OperatingAmountsTest, EachMovementMovesItsRowsOnly)
{
    books.installMarch();
    const QList<double> before = sums(rows());
    const struct {
        const char* what;
        std::function<void(PeriodBooks&)> add;
        QList<std::pair<int, double>> moved; // row number (from 1), change
    } cases[] = {
        {"a sale", [](auto& t) { t.money("2024-03-21", "XS1", "销售出仓", 0, 40); t.goods("2024-03-21", "XS1", "销售出仓", 0, 25); },
         {{1, 40}, {2, 40}, {12, 25}, {13, 25}, {20, 15}}},
        {"a sales return", [](auto& t) { t.money("2024-03-21", "XT1", "销售退货", 40, 0); t.goods("2024-03-21", "XT1", "销售退货", 0, -25); },
         {{1, -40}, {2, -40}, {12, -25}, {13, -25}, {20, -15}}},
        {"a retail return's cost", [](auto& t) { t.goods("2024-03-21", "LT1", "零售退货", 0, -6); },
         {{12, -6}, {13, -6}, {20, 6}}},
        {"a stock-count loss", [](auto& t) { t.goods("2024-03-21", "PD1", "调整库存", -4, 0); },
         {{1, -4}, {3, -4}, {6, -4}, {20, -4}}},
        {"a funds increase", [](auto& t) { t.adjustment("2024-03-21", "JA1", "资金增加", 8); },
         {{1, 8}, {11, 8}, {20, 8}}},
        {"a funds decrease", [](auto& t) { t.adjustment("2024-03-21", "JC1", "资金减少", 8); },
         {{12, 8}, {19, 8}, {20, -8}}},
        {"other income flagged NoCalcu", [](auto& t) { t.bill("GoodsIncome", "2024-03-21", "QS1", 8, true); }, {}},
        {"other expenditure flagged NoCalcu", [](auto& t) { t.bill("GoodsOutcome", "2024-03-21", "QZ1", 8, true); }, {}},
        {"a purchase", [](auto& t) { t.goods("2024-03-21", "JH1", "进货入仓", 8, 0); t.money("2024-03-21", "JH1", "进货入仓", 8, 0); }, {}},
        {"a movement on the day after", [](auto& t) { t.goods("2024-04-01", "QJ1", "其他入仓", 8, 0); }, {}},
        {"a reversed sale's money row", [](auto& t) { t.money("2024-03-21", "XS2", "红冲销售", 40, 0); },
         {{1, -40}, {2, -40}, {20, -40}}},
        {"a reversed sales return's money row", [](auto& t) { t.money("2024-03-21", "XT2", "红冲销售", 0, 40); },
         {{1, 40}, {2, 40}, {20, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().beginTrans();
        c.add(books);
        QList<double> expected = before;
        for (const auto& [row, change] : c.moved) expected[row - 1] += change;
        const QList<double> got = sums(rows());
        for (int i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << "row " << i + 1;
        db().rollbackTrans();
    }
}

TEST_F(OperatingAmountsTest, AnEmptyOrInvertedPeriodGivesTwentyZeros)
{
    books.installMarch();
    for (const auto& [from, to] : {std::pair{QDate(2024, 5, 1), QDate(2024, 5, 31)},
                                   std::pair{QDate(2024, 3, 31), QDate(2024, 3, 1)}}) {
        const QList<OperatingRow> got = rows(from, to);
        ASSERT_EQ(got.size(), 20);
        for (const OperatingRow& r : got) EXPECT_EQ(r.itemSum, 0) << r.itemName.toStdString();
    }
}

TEST_F(OperatingAmountsTest, OneDayPeriodCountsThatDayWithItsTimesOfDay)
{
    books.installMarch();
    const QList<OperatingRow> got = rows(QDate(2024, 3, 31), QDate(2024, 3, 31));
    EXPECT_EQ(got[12].itemSum, 2500); // 0.25 of cost sold at 12:30 on the day
}

// A sale and a sales return saved as their windows save them, then reversed by the browser's rule
// (the return before the sale it answers): every row is as before either bill.
TEST_F(OperatingAmountsTest, ReversedSalesAndReturnsLeaveTheResultUnchanged)
{
    using K = ledgers::GoodsBillKind;
    InstallBrowserBooks(db());
    const QList<double> before = sums(rows());
    const QString sale = SaveBill(db(), {K::Sale, {{"G1", 3, 10}, {"G2", 4, 6}}}, false);
    FixtureBill back{K::SalesReturn, {{"G1", 1, 10}}};
    back.date = QDate(2024, 3, 12);
    const QString returned = SaveBill(db(), back, false);
    const QList<double> entered = sums(rows());
    EXPECT_NEAR(entered[1], 54 - 10, 1e-9) << "net sales of the two bills";
    EXPECT_NE(entered[19], before[19]);
    for (const auto& [kind, number] : {std::pair{K::SalesReturn, returned}, std::pair{K::Sale, sale}}) {
        ASSERT_EQ(ledgers::GoodsBillReversal(db(), ledgers::GoodsBillTypeOf(kind)).Reverse(number),
                  ledgers::WriteResult::Done);
    }
    const QList<double> after = sums(rows());
    for (int i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-9) << "row " << i + 1;
}

TEST_F(OperatingAmountsTest, EveryAmountOfAMonthSearchesADateIndex)
{
    SKIP_QUERY_PLAN_ON_SERVER();
    for (const QString& sql : queries::OperatingAmountStatements()) {
        SCOPED_TRACE(sql.toStdString());
        db::Statement st(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        st.bind(QStringLiteral(":StartDate"), QDate(2024, 3, 1));
        st.bind(QStringLiteral(":AfterEnd"), QDate(2024, 4, 1));
        QStringList plan;
        while (st.step()) plan << st.value(3).toString();
        ASSERT_EQ(plan.size(), 1) << plan.join(u'\n').toStdString();
        EXPECT_TRUE(plan.first().startsWith(QStringLiteral("SEARCH ")) && plan.first().contains(QStringLiteral("_Dates")) &&
                    plan.first().contains(QStringLiteral("Dates>? AND Dates<?")))
            << plan.first().toStdString();
    }
}

} // namespace
} // namespace test
