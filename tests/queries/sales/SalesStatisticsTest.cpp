// The sales statistics as the user opens them from 【查帐】: the profit per client and per staff
// member over books holding every kind of movement (sales, returns, expenses, other income and
// expenditure with one left out of the result, adjustments both ways, receipts and payments), the
// movements behind each profit figure, sales of a month by day and of a year by month, the goods
// of the clock's year by month under two-level titles, sales beside receipts by day and month,
// the charts of all five windows, the dialogs' refusal of a year that is no whole number, and the
// date indexes the monthly statements search.

#include "framework/bases/QueryConditions.h"
#include "library/grids/ColumnEh.h"
#include "platform/db/Query.h"
#include "queries/common/uGoodsStatChart.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGain.h"
#include "queries/sales/statistics/uDaySaleStat2.h"
#include "queries/sales/statistics/uMonGsSale.h"
#include "queries/sales/statistics/uMonSaleStat.h"
#include "queries/sales/statistics/uMonSaleStat2.h"
#include "queries/sales/statistics/uOutCondtj.h"
#include "queries/sales/statistics/uOutGainStat.h"
#include "queries/sales/statistics/uOutGainStatDlt.h"
#include "queries/sales/statistics/uOutSaleDateCond.h"
#include "queries/sales/statistics/uYearSaleStat.h"
#include "tests/queries/support/SalesWindowFixture.h"
#include "tests/support/TestServer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace queries;

namespace {

// The clock's year: the goods analysis and its chart show it whatever the business date.
int ClockYear()
{
    // The year is read from the clock at each call, so the bills installed for the goods analysis
    // and the window that shows them meet in the same year without a fixed date in the test.
    return QDate::currentDate().year();
}

// The books are widened in InstallBooks before a test opens a window. The helpers then read a
// window through its ADOQueryBill, whose current row they share with the window itself, so a test
// that needs one certain row has to place the cursor there first.
class SalesStatisticsTest : public test::SalesWindowFixture {
protected:
    void InstallBooks() override
    {
        // The base books come first: the rows added below lean on clients C1 and C2, on staff Y1
        // and Y2 and on bill XS24031500002, none of which is inserted here.
        SalesWindowFixture::InstallBooks();
        // C9 has nothing but an expense. C1's other expenditure is handled by Y2, its other
        // income by Y1; an other income flagged "非经营核算项目" counts nowhere.
        for (const char* sql : {
                 "INSERT INTO Client (Id, Name, IsClient) VALUES ('C9', '费用客户', 1)",
                 "INSERT INTO GoodsFare (FundBillNo, Dates, FareSum, Clerk, Client) VALUES "
                 "('FY24031500001', '2024-03-04', 7, 'Y2', 'C9')",
                 "INSERT INTO GoodsIncome (FundBillNo, Dates, FareSum, Clerk, Client, NoCalcu) VALUES "
                 "('QS24031500001', '2024-03-06', 30, 'Y1', 'C1', 0), ('QS24031500002', '2024-03-06', 1000, 'Y1', 'C1', 1)",
                 "INSERT INTO GoodsOutcome (FundBillNo, Dates, FareSum, Clerk, Client, NoCalcu) VALUES "
                 "('QZ24031500001', '2024-03-07', 8, 'Y2', 'C1', 0)",
                 "INSERT INTO GoodstzAcct (FundBillNo, Dates, tztype, FareSum, Clerk, Client) VALUES "
                 "('GA24031500001', '2024-03-11', '应收款增加', 5, 'Y2', 'C2'), "
                 "('GC24031500001', '2024-03-11', '应收款减少', 2, 'Y2', 'C2')",
                 // The 18th has money and no sales.
                 "INSERT INTO GoodsGet (FundBillNo, Dates, Client, PaySum, Clerk) VALUES "
                 "('SK24031800001', '2024-03-18', 'C2', 50, 'Y2')",
                 "INSERT INTO DetailGet (FundBillNo, BillNo, ThisPay, ThisDecSum) VALUES "
                 "('SK24031800001', 'XS24031500002', 50, 1.5)",
                 "INSERT INTO GoodsPay (FundBillNo, Dates, Supplier, PaySum, Clerk) VALUES "
                 "('FK24031800001', '2024-03-18', 'K1', 40, 'Y1')",
                 "INSERT INTO DetailPay (FundBillNo, BillNo, ThisPay, ThisDecSum) VALUES "
                 "('FK24031800001', '期初欠付', 40, 2)",
             })
            db().execute(QString::fromUtf8(sql));
        // Sales of the clock's year for the goods analysis: G1 in January and June, G2 in June.
        const QString year = QString::number(ClockYear());
        // January and June leave the ten other months without a sale, so the analysis has to show
        // zeros there, and its chart has gaps to skip.
        db().execute("INSERT INTO GoodsOut (BillNo, Dates, Client, Operationer) VALUES "
                     "('XS-NOW-1', :jan, 'C1', 'Y1'), ('XS-NOW-2', :jun, 'C2', 'Y2')",
                     {{":jan", year + "-01-10"}, {":jun", year + "-06-05"}});
        // G1 comes to 12 + 18 = 30 for 2 + 3 = 5 pieces and G2 to 3 for one piece, 33 in all. The
        // goods analysis test counts on these totals.
        db().execute("INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Sums, CostSum) VALUES "
                     "('XS-NOW-1', 1, 'G1', 'S1', 2, 12, 8), ('XS-NOW-2', 1, 'G1', 'S1', 3, 18, 12), "
                     "('XS-NOW-2', 2, 'G2', 'S1', 1, 3, 2)");
    }

    // Reads the row the cursor stands on, so the caller first moves it with locate, setRecNo or a
    // loop over the data set.
    static double value(framework::TMDIBaseQuery* w, const QString& column)
    {
        return w->ADOQueryBill.fieldByName(column).asFloat();
    }
    // Takes the text as the grid displays it, with rounding and percent sign, one string per row
    // with the cells joined by a bar. The loop leaves the cursor past the last row, so a row
    // needed afterwards must be looked up again.
    static QStringList shown(framework::TMDIBaseQuery* w, const QStringList& columns)
    {
        QStringList out;
        // A reference, so that the walk moves the window's own cursor and fieldByName below reads
        // the row just reached.
        db::DataSet& ds = w->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.fieldByName(c).displayText();
            out << cells.join(u'|');
        }
        return out;
    }

    TFrmOutGainStat* openProfit()
    {
        // No dialog is scripted here: this window asks for its conditions on its own panel and
        // runs its first query while opening.
        main.Item(QStringLiteral("NOutOprGain"))->trigger();
        return find<TFrmOutGainStat>();
    }
    // The analysis over the panel as `set` leaves it, queried by "查询".
    void queryProfit(TFrmOutGainStat* w, const QDate& from, const QDate& to, const QString& client = {},
                     const QString& salesman = {})
    {
        w->DateFrom->setDate(from);
        w->DateTo->setDate(to);
        // Both texts are written even when empty. Otherwise a client or salesman typed by an
        // earlier call would stay on the panel and narrow the next query.
        w->EditClient->setText(client);
        w->EditOperationer->setText(salesman);
        w->BtFind1->click();
    }
    double profitOf(TFrmOutGainStat* w, const char* key, const char* column)
    {
        const QString by = w->Rb2->isChecked() ? QStringLiteral("Clerk") : QStringLiteral("Client");
        EXPECT_TRUE(w->ADOQueryBill.locate(by, QString::fromLatin1(key))) << key;
        return value(w, QString::fromLatin1(column));
    }
};

// The whole month, past the business date of the 15th, so that the receipt and the payment of 18
// March fall inside.
const QDate March1(2024, 3, 1), March31(2024, 3, 31);

} // namespace

TEST_F(SalesStatisticsTest, TheProfitWindowOpensOnTheWholePeriodByClient)
{
    TFrmOutGainStat* w = openProfit();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->DateFrom->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w->DateTo->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-01-01 到 2024-03-15"));
    EXPECT_EQ(w->TableCode, QStringLiteral("QryOutGainStat"));
    EXPECT_TRUE(w->Rb1->isChecked());
    // C1: sales 60+15-5 (bill 1), 6 (bill 4), 18+60 (bill 6) less the return of 12; cost 40+10, 4,
    // 12+40 less 8 back; other income 30 (the flagged one left out), other expenditure 8.
    EXPECT_EQ(shown(w, {"Client", "OutSum", "CostSum", "FareSum", "OtherGetSum", "OtherPaysum", "tzGetSum", "GainSum", "GainRate"}),
              (QStringList{"C1|142|98|0|30|8|0|66|46.48", "C2|78|52|0|0|0|3|29|37.18", "C3|16|10|0|0|0|0|6|37.5",
                           "C4|0|-2|0|0|0|0|2|0", "C9|0|0|7|0|0|0|-7|0"}));
    // 66 + 29 + 6 + 2 - 7 = 96: the loss of C9 is taken off the total.
    EXPECT_EQ(footer(w, "GainSum"), "96.00");
    EXPECT_EQ(footer(w, "FareSum"), "7.00");
    EXPECT_EQ(footer(w, "GainRate"), "");
    EXPECT_EQ(footer(w, "Client"), QStringLiteral("合计:"));
}

TEST_F(SalesStatisticsTest, TypedClientAndSalesmanMatchCodeOrNameExactly)
{
    // One window serves all the cases, each query replacing the rows of the one before, so the
    // caption checked after the loop belongs to the last case.
    TFrmOutGainStat* w = openProfit();
    const struct {
        const char* client;
        const char* salesman;
        QStringList rows; // Client|OtherPaysum|GainSum
    } cases[] = {
        {"C1", "", {"C1|8|64"}}, // March: bill 4 of February left out
        {"客户甲", "", {"C1|8|64"}},
        {"C", "", {}},           // a code merely begun finds nothing
        {"客户", "", {}},
        {"客户甲", "Y1", {"C1|0|72"}}, // the other expenditure was Y2's
        {"C1", "赵六", {"C1|8|-8"}},
        {"", "王五", {"|0|0", "C1|0|72", "C3|0|6"}}, // his payment to a supplier names no client
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + "/" + c.salesman);
        // Over March C1 has 66 less the 2 earned on bill 4 (6 - 4), hence 64. Narrowed to Y1 the
        // expenditure of 8 drops out and the gain rises to 72; narrowed to Y2 only that
        // expenditure is left, a gain of -8.
        queryProfit(w, March1, March31, QString::fromUtf8(c.client), QString::fromUtf8(c.salesman));
        EXPECT_EQ(rows(w, {"Client", "OtherPaysum", "GainSum"}), c.rows);
    }
    // The last case leaves the client empty, so the caption names the salesman alone.
    EXPECT_EQ(w->CaptionText, QStringLiteral("业务员:王五"));
}

TEST_F(SalesStatisticsTest, TheStaffSwitchRerunsWithThePanelAsItStands)
{
    TFrmOutGainStat* w = openProfit();
    w->DateFrom->setDate(QDate(2024, 3, 12));
    w->DateTo->setDate(QDate(2024, 3, 13));
    // The click has to run the query by itself, with the dates just set on the panel; the query
    // button is not pressed here.
    w->Rb2->click();
    EXPECT_EQ(w->TableCode, QStringLiteral("QryOutGainStat2"));
    // The first column shows that the grid took over the layout of the new grouping, not merely
    // its rows.
    EXPECT_EQ(w->DBGridEh1->Columns()->GetColumn(0)->FieldName(), QStringLiteral("Clerk"));
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral("日期: 从2024-03-12 到 2024-03-13"));
    // The two returns: Y1's of 12 at a cost of 8, Y2's of 12 at a cost of 10.
    EXPECT_EQ(rows(w, {"Clerk", "ClerkName", "OutSum", "CostSum", "GainSum"}),
              (QStringList{"Y1|王五|-12|-8|-4", "Y2|赵六|-12|-10|-2"}));
    w->Rb1->click();
    EXPECT_EQ(w->DBGridEh1->Columns()->GetColumn(0)->FieldName(), QStringLiteral("Client"));
    // The same two returns grouped by client again. The dates of the panel survive the switch
    // back.
    EXPECT_EQ(rows(w, {"Client", "GainSum"}), (QStringList{"C1|-4", "C4|-2"}));
}

TEST_F(SalesStatisticsTest, EachProfitIsTheSumOfTheMovementsItsDetailLists)
{
    // The sum is proved for each row of both groupings, because the summary and its detail are two
    // statements that could drift apart when only one of them is changed.
    TFrmOutGainStat* w = openProfit();
    for (QRadioButton* grouping : {w->Rb1, w->Rb2}) {
        grouping->click();
        // The click on the grouping already queries with the panel's old dates; this second query
        // narrows the rows to March.
        queryProfit(w, March1, March31);
        const QString key = grouping == w->Rb1 ? QStringLiteral("Client") : QStringLiteral("Clerk");
        // Without this check an empty result would skip the loop below and the test would pass
        // having compared nothing.
        ASSERT_GE(w->ADOQueryBill.recordCount(), 2);
        // Record numbers count from 1, so the last row is recordCount itself.
        for (int row = 1; row <= w->ADOQueryBill.recordCount(); ++row) {
            w->ADOQueryBill.setRecNo(row);
            const QString code = w->ADOQueryBill.fieldByName(key).asString();
            SCOPED_TRACE(code.toStdString());
            const double gain = value(w, "GainSum");
            // The drill takes its client or staff member from the summary's current row, which is
            // why setRecNo comes first.
            w->BtLook->trigger();
            auto* detail = find<TFrmOutGainStatDlt>();
            ASSERT_TRUE(detail);
            double sum = 0;
            db::DataSet& ds = detail->ADOQueryBill;
            for (ds.first(); !ds.eof(); ds.next()) {
                // A line of another client or staff member could still leave the sum right by
                // chance, so the key is checked line by line as well.
                EXPECT_EQ(ds.fieldByName(key).asString(), code);
                sum += value(detail, "AddSum") - value(detail, "DecSum");
            }
            // The amounts are added up as floating-point numbers, so the two sums are compared
            // within a small tolerance.
            EXPECT_NEAR(sum, gain, 1e-9);
            // The drill has brought the detail to the front; the summary is made active again
            // before its next row is drilled.
            main.MdiArea->setActiveSubWindow(w->SubWindow());
        }
    }
}

TEST_F(SalesStatisticsTest, TheDetailListsEverySalesmanOfTheClientAndItsReceiptOpensNothing)
{
    TFrmOutGainStat* w = openProfit();
    // The salesman Y1 narrows the summary only. The drill passes on the client and the period, so
    // the expenditure handled by Y2 appears among the lines below.
    queryProfit(w, March1, March31, QStringLiteral("C1"), QStringLiteral("Y1"));
    w->DBGridEh1->OnDblClick(w->DBGridEh1);
    auto* detail = find<TFrmOutGainStatDlt>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-31   客户:C1"));
    // A sale adds its net amount and takes its cost, bill 1 giving 70 and 50. A return is the
    // other way round: it adds the cost of 8 that came back and takes the 12 refunded. The receipt
    // is listed with 0 on both sides.
    EXPECT_EQ(rows(detail, {"FundBillNo", "Clerk", "AddSum", "DecSum"}),
              (QStringList{"SK24031500001|Y1|0|0", test::SalesBill(1) + "|Y1|70|50", "QS24031500001|Y1|30|0", "QZ24031500001|Y2|0|8",
                           test::SalesBill(6) + "|Y1|78|52", test::SalesReturn(1) + "|Y1|8|12"}));
    // 70 + 30 + 78 + 8 = 186. Less the 122 of the other column this leaves 64, the March gain of
    // C1 over all staff and not the 72 that the summary narrowed to Y1 shows.
    EXPECT_EQ(footer(detail, "AddSum"), "186.00");

    // C2's receipt stands among its movements with nothing to add or take; it opens no bill.
    closeAll();
    // closeAll has closed the earlier windows, so both pointers are fetched anew before they are
    // used.
    w = openProfit();
    queryProfit(w, March1, March31, QStringLiteral("C2"));
    w->BtLook->trigger();
    detail = find<TFrmOutGainStatDlt>();
    // This receipt is dated the 18th, so it is found only because the query ran to the end of
    // March.
    ASSERT_TRUE(detail->ADOQueryBill.locate("FundBillNo", "SK24031800001"));
    EXPECT_EQ(value(detail, "AddSum"), 0);
    // The count is taken with summary and detail already open; a bill opened by the next step
    // would raise it.
    const int before = windowCount();
    detail->BtLook->trigger();
    EXPECT_EQ(windowCount(), before);
}

TEST_F(SalesStatisticsTest, TheMonthlyReportHasARowPerDayWithSalesOrReturns)
{
    pressItem<TFrmOutSaleDateCond>("NQryMonSale", [](TFrmOutSaleDateCond& d) {
        // The dialog must come up filled with the year and month of the business date, and the
        // query below runs on these values unchanged.
        EXPECT_EQ(d.EditYear->text(), "2024");
        EXPECT_EQ(d.EditMonth->text(), "3");
    });
    auto* w = find<TFrmMonSaleStat>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LbCaption->text(), QStringLiteral(" 年=2024 月=3"));
    EXPECT_EQ(w->CaptionText, QStringLiteral(" 年=2024 月=3"));
    // The rate here is the gain over the cost, not over the sales: 25 / 50 gives 50 and 6 / 10
    // gives 60. The 12th and 13th have returns only, so their sales cost is 0 and the rate stays
    // blank. Day 2 shows 75, without the 5 that the profit window takes off bill 1.
    EXPECT_EQ(shown(w, {"cDay", "Sums", "BackSum", "CostSum", "BCostsum", "GainSum", "NetSum", "GainRate"}),
              (QStringList{"2|75|0|50|0|25|75|50", "5|78|0|52|0|26|78|50", "8|12|0|8|0|4|12|50",
                           "9|78|0|52|0|26|78|50", "10|16|0|10|0|6|16|60", "12|0|12|0|8|-4|-12|",
                           "13|0|12|0|10|-2|-12|"}));
    // Sales of 259 less returns of 24.
    EXPECT_EQ(footer(w, "NetSum"), "235.00");
}

TEST_F(SalesStatisticsTest, TheYearlyReportAgreesWithTheGoodsGainAndTakesSubCategories)
{
    pressItem<TFrmOutSaleYearCond>("NQryYearSale", [](TFrmOutSaleYearCond& d) { d.EditYear->setText("2024"); });
    auto* year = find<TFrmYearSaleStat>();
    ASSERT_TRUE(year);
    // Only months with movements get a row: February with bill 4 and March with the rest.
    EXPECT_EQ(rows(year, {"cyear", "cmonth", "NetSum"}), (QStringList{"2024|2|6", "2024|3|235"}));
    pressItem<TFrmOutCondDlt>("NQryOutGain", [](TFrmOutCondDlt& d) {
        d.DateFrom->setDate(QDate(2024, 1, 1));
        d.DateTo->setDate(QDate(2024, 12, 31));
    });
    auto* gain = find<TFrmOutGain>();
    // Two statements over the same bills, one grouped by month and one by goods, must agree over
    // the whole year.
    EXPECT_NEAR(total(year, "GainSum"), total(gain, "GainSum"), 1e-9);
    EXPECT_NEAR(total(year, "NetSum"), total(gain, "Sums") - total(gain, "BackSum"), 1e-9);

    // The category 0001 holds G2 itself and G1 and G12 in its sub-category 000101, not G3.
    main.MdiArea->setActiveSubWindow(year->SubWindow());
    // The answers are queued before the trigger because the dialog is modal: once it is open, only
    // the script can act on it. For the same reason the category is queued before the button that
    // asks for it.
    script.dialog<TFrmOutSaleYearCond>([this](TFrmOutSaleYearCond& d) {
        d.Radio2->click();
        answerCategory("0001");
        d.SpeedButton2->click();
        d.BtConfirm->click();
    });
    year->BtFind->trigger();
    // March loses the 120 of G3 and the 12 of G4, so 259 becomes 127. The 24 of returns stays
    // whole, since only G1 and G2 were taken back.
    EXPECT_EQ(rows(year, {"cmonth", "Sums", "BackSum"}), (QStringList{"2|6|0", "3|127|24"}));
    EXPECT_EQ(year->CaptionText, QStringLiteral(" 年=2024商品:五金  "));
    // The two are the yearly report and the goods gain opened above.
    EXPECT_EQ(windowCount(), 2) << "the re-query opens no other window";
}

TEST_F(SalesStatisticsTest, TheGoodsAnalysisSpreadsTheClocksYearOverTwelveMonths)
{
    main.Item(QStringLiteral("NQryMonGsSale"))->trigger();
    auto* w = find<TFrmMonGsSale>();
    ASSERT_TRUE(w);
    // The year is fixed by the clock, so there is nothing to ask for, and the button for a new
    // query is hidden.
    EXPECT_FALSE(w->BtFind->isVisible());
    EXPECT_EQ(rows(w, {"GoodsId", "OutSum1", "OutQty1", "OutSum6", "OutQty6", "OutSumhj", "OutQtyhj"}),
              (QStringList{"G1|12|2|18|3|30|5", "G2|0|0|3|1|3|1"}));
    for (int row = 1; row <= w->ADOQueryBill.recordCount(); ++row) {
        w->ADOQueryBill.setRecNo(row);
        double months = 0;
        for (int m = 1; m <= 12; ++m) months += value(w, QStringLiteral("OutSum%1").arg(m));
        // The amounts are whole numbers, which a double holds exactly, so plain equality is enough
        // here.
        EXPECT_EQ(months, value(w, "OutSumhj"));
    }
    // The footers are read back from their text and added across the months; the total column's
    // footer must equal that sum, 30 + 3 = 33.
    double footers = 0;
    for (int m = 1; m <= 12; ++m) footers += footer(w, QStringLiteral("OutSum%1").arg(m)).toDouble();
    EXPECT_EQ(footer(w, "OutSumhj").toDouble(), footers);
    EXPECT_EQ(footer(w, "OutSumhj"), "33.00");

    // Two-level titles: the month over amount and quantity.
    qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
    QStringList titles;
    // The first five columns describe the goods item; the month pairs start at index 5. The bar in
    // a caption parts the upper title from the lower one.
    for (int i = 5; i < 9; ++i) titles << columns->GetColumn(i)->Title()->Caption();
    EXPECT_EQ(titles, (QStringList{"1月|金额", "1月|数量", "2月|金额", "2月|数量"}));
}

TEST_F(SalesStatisticsTest, SalesAndReceiptsByDayShowMoneyDaysWithAnEmptyRate)
{
    pressItem<TFrmOutCondtj>("NQryDayOutStat");
    auto* w = find<TFrmDaySaleStat2>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->LbCaption->isVisible());
    EXPECT_EQ(w->CaptionText, QStringLiteral("年:2024  月:3"));
    // A day gets a row for a movement of any kind. The 4th has only an expense and the 11th only
    // adjustments, which none of these columns shows. The rate is the gain over the net sales, 20
    // / 70 = 28.57%, also on days of returns alone, -4 / -12 = 33.33%; it is empty where the net
    // sales are 0.
    EXPECT_EQ(shown(w, {"CDay", "OutSum", "GainSum", "GetSum", "GetDecSum", "PaySum", "PayDecSum", "FareSum",
                        "OtherGetSum", "OtherPaySum", "BillQty", "GainRate"}),
              (QStringList{"2|70|20|20|0|0|0|0|0|0|1|28.57%", "4|0|0|0|0|0|0|7|0|0|0|", "5|78|26|0|0|0|0|0|0|0|1|33.33%",
                           "6|0|0|0|0|0|0|0|30|0|0|", "7|0|0|0|0|0|0|0|0|8|0|", "8|12|4|0|0|0|0|0|0|0|1|33.33%",
                           "9|78|26|0|0|0|0|0|0|0|1|33.33%", "10|16|6|0|0|0|0|0|0|0|1|37.5%",
                           "11|0|0|0|0|0|0|0|0|0|0|", "12|-12|-4|0|0|0|0|0|0|0|0|33.33%",
                           "13|-12|-2|0|0|0|0|0|0|0|0|16.67%", "18|0|0|50|1.5|40|2|0|0|0|0|"}));
    // One bill each on the 2nd, 5th, 8th, 9th and 10th: returns and money movements count as no
    // bill.
    EXPECT_EQ(footer(w, "BillQty").toDouble(), 5);
    EXPECT_EQ(footer(w, "GainRate"), "");
}

TEST_F(SalesStatisticsTest, TheRateIsTheShortestDecimalWithAPercentSign)
{
    db::Query q(&db());
    // A bare query stands in for a window so that the borderline values can be chosen freely. The
    // double nearest to 2.005 lies just below it, so plain formatting to two places would give
    // 2.00, while 2.01 is expected. NULL must show nothing, not a lone percent sign.
    q.setSql("SELECT 12.5 AS GainRate UNION ALL SELECT 12 UNION ALL SELECT -3.333 UNION ALL SELECT 2.005 "
             "UNION ALL SELECT NULL");
    // The handler is set before open, because it is the opening that calls it.
    q.afterOpen = &queries::ShowGainRatePercent;
    q.open();
    QStringList texts;
    for (q.first(); !q.eof(); q.next()) texts << q.fieldByName("GainRate").displayText();
    EXPECT_EQ(texts, (QStringList{"12.5%", "12%", "-3.33%", "2.01%", ""}));
}

TEST_F(SalesStatisticsTest, TheSalesmanIsFoundByNameNotByTypedCode)
{
    const struct {
        const char* client;
        const char* salesman;
        QStringList rows; // CMonth|OutSum|GetSum
    } cases[] = {
        {"", "王五", {"2|6|0", "3|152|20"}}, // bill 1 took 20 at once
        {"", "Y1", {}},
        {"客户乙", "赵六", {"3|78|50"}},
        {"C2", "", {"3|78|50"}},
    };
    // The client may be typed by code or by name, but a staff code in the salesman's field finds
    // nothing, unlike in the profit window. The 152 of March for Y1 is 70 + 78 + 16 less the
    // return of 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + "/" + c.salesman);
        // Each case starts with no window open, so that find returns the window this case opened
        // and not the one before.
        closeAll();
        pressItem<TFrmOutCondtj2>("NQryMonthOutStat", [&c](TFrmOutCondtj2& d) {
            d.EditClient->setText(QString::fromUtf8(c.client));
            d.EditOperationer->setText(QString::fromUtf8(c.salesman));
        });
        auto* w = find<TFrmMonSaleStat2>();
        ASSERT_TRUE(w);
        // A condition that matches nothing still opens the window, with no rows.
        EXPECT_EQ(rows(w, {"CMonth", "OutSum", "GetSum"}), c.rows);
    }
}

TEST_F(SalesStatisticsTest, AYearThatIsNoWholeNumberIsRefusedInEveryDialog)
{
    const struct {
        const char* item;
        bool hasMonth;
    } items[] = {{"NQryMonSale", true}, {"NQryYearSale", false}, {"NQryDayOutStat", true}, {"NQryMonthOutStat", false}};
    // Each input breaks one rule only, so the expected message is certain. 2e3 would pass as 2000
    // if it were read as a floating-point number, and full-width digits count as digits in
    // Unicode, so a loose check would let both through.
    const struct {
        const char* year;
        const char* month;
        const char* message;
    } inputs[] = {
        {"", "3", "年份必须是1900到3000之间的整数!"},
        {"20x4", "3", "年份必须是1900到3000之间的整数!"},
        {"20.5", "3", "年份必须是1900到3000之间的整数!"},
        {"2e3", "3", "年份必须是1900到3000之间的整数!"},
        {"２０２４", "3", "年份必须是1900到3000之间的整数!"}, // full-width digits
        {"1899", "3", "年份必须是1900到3000之间的整数!"},
        {"2024", "13", "月份必须是1到12之间的整数!"},
        {"2024", "", "月份必须是1到12之间的整数!"},
        {"2024", "３", "月份必须是1到12之间的整数!"}, // a full-width digit
    };
    for (const auto& item : items) {
        for (const auto& in : inputs) {
            // Dialogs without a month field run only the inputs whose month is a good one; the
            // others would be valid there and would not be refused.
            if (!item.hasMonth && QString::fromUtf8(in.month) != u"3") continue;
            SCOPED_TRACE(std::string(item.item) + " " + in.year + "/" + in.month);
            // Texts recorded for earlier inputs are dropped, so the check below sees the message
            // of this input alone.
            script.clear();
            bool refused = false;
            // The base class of the dialogs is scripted, so one script serves all four. EditMonth
            // is null in the two that ask for a year only.
            script.dialog<TFrmCalendarCond>([&](TFrmCalendarCond& d) {
                EXPECT_EQ(d.EditMonth != nullptr, item.hasMonth);
                d.EditYear->setText(QString::fromUtf8(in.year));
                if (d.EditMonth) d.EditMonth->setText(QString::fromUtf8(in.month));
                // The answer has to be waiting before the click, since the message box is modal
                // and holds up the click until it is closed.
                script.answer(QMessageBox::Ok);
                d.BtConfirm->click();
                // Read while the dialog is still open: a refusal leaves it standing for a
                // correction, and the cancel below then closes it.
                refused = d.result() != QDialog::Accepted;
                d.BtCancel->click();
            });
            main.Item(QString::fromLatin1(item.item))->trigger();
            EXPECT_TRUE(refused);
            // Exactly one message is expected; the filter passes over any other text the script
            // has recorded.
            EXPECT_EQ(script.texts().filter(QStringLiteral("必须")), QStringList{QString::fromUtf8(in.message)});
            EXPECT_EQ(windowCount(), 0) << "nothing is queried";
        }
    }
}

TEST_F(SalesStatisticsTest, EveryWindowChartsItsRowsByItsLabelWithItsEntries)
{
    // What one chart window showed, copied out because the window is gone by the time the values
    // are compared.
    struct Look {
        QString label;
        QStringList entries;
        int points = 0;
    };
    auto look = [this](QAction* chartButton) {
        Look l;
        // The callback runs inside the trigger below while the modal chart is open, so the
        // reference to the local stays valid and is filled before it is returned.
        script.dialog<TFrmGoodsStatChart>([&l](TFrmGoodsStatChart& chart) {
            l.label = chart.LabelField;
            for (int i = 0; i < chart.CmbItem->count(); ++i) l.entries << chart.CmbItem->itemText(i);
            // The three field names are added as one last entry, so a single comparison covers
            // captions and fields. A chart with two items leaves the third name empty and ends in
            // a slash.
            l.entries << chart.ItemField1 + u'/' + chart.ItemField2 + u'/' + chart.ItemField3;
            // -1 marks a chart with no data set, which a count of 0 could not tell from an empty
            // one.
            l.points = chart.DsChart.dataSet() ? chart.DsChart.dataSet()->recordCount() : -1;
        });
        chartButton->trigger();
        return l;
    };
    pressItem<TFrmOutSaleDateCond>("NQryMonSale");
    Look l = look(find<TFrmMonSaleStat>()->BtChart);
    EXPECT_EQ(l.label, "cDay");
    EXPECT_EQ(l.entries, (QStringList{"销售金额", "净销售金额", "毛利金额", "Sums/NetSum/GainSum"}));
    // One point for each of the seven days the monthly report lists.
    EXPECT_EQ(l.points, 7);

    pressItem<TFrmOutSaleYearCond>("NQryYearSale");
    l = look(find<TFrmYearSaleStat>()->BtChart);
    EXPECT_EQ(l.label, "cmonth");
    EXPECT_EQ(l.entries, (QStringList{"销售金额", "净销售金额", "毛利金额", "Sums/NetSum/GainSum"}));

    pressItem<TFrmOutCondtj>("NQryDayOutStat");
    l = look(find<TFrmDaySaleStat2>()->BtChart);
    EXPECT_EQ(l.label, "CDay");
    EXPECT_EQ(l.entries, (QStringList{"数量", "金额", "毛利", "BillQty/OutSum/GainSum"}));
    // Twelve points, because days with money and no sales are drawn too.
    EXPECT_EQ(l.points, 12);

    pressItem<TFrmOutCondtj2>("NQryMonthOutStat");
    l = look(find<TFrmMonSaleStat2>()->BtChart);
    EXPECT_EQ(l.label, "CMonth");
    EXPECT_EQ(l.entries, (QStringList{"数量", "金额", "毛利", "BillQty/OutSum/GainSum"}));

    // The goods chart: the current item's months of the clock's year, equal to its month columns.
    main.Item(QStringLiteral("NQryMonGsSale"))->trigger();
    auto* goods = find<TFrmMonGsSale>();
    // The chart follows the current row, so the cursor must stand on G1 before the button is
    // pressed.
    ASSERT_TRUE(goods->ADOQueryBill.locate("GoodsId", "G1"));
    l = look(goods->BtChart);
    EXPECT_EQ(l.label, "cMonth");
    EXPECT_EQ(l.entries, (QStringList{"数量", "金额", "OutQty/OutSum/"}));
    EXPECT_EQ(rows(goods, {"OutSum1", "OutSum6"}).value(0), "12|18");
    QStringList points;
    // The rows behind the chart are read from the window's second query, which the chart button
    // has filled for G1.
    db::DataSet& chartRows = goods->ADOQuery1;
    for (chartRows.first(); !chartRows.eof(); chartRows.next())
        points << chartRows.fieldByName("cMonth").asString() + u':' + chartRows.fieldByName("OutSum").asString() + u'/' +
                      chartRows.fieldByName("OutQty").asString();
    // Only months with sales have a point, and their values equal the January and June columns of
    // the G1 row.
    EXPECT_EQ(points, (QStringList{"1:12/2", "6:18/3"}));
}

TEST_F(SalesStatisticsTest, MonthlyStatementsSearchTheDateIndexOfEveryBranch)
{
    // EXPLAIN QUERY PLAN and the wording of its answer belong to SQLite, so the test is left out
    // when the tests run against a server.
    SKIP_QUERY_PLAN_ON_SERVER();
    auto plan = [this](const framework::QueryDescription& d) {
        db::Params params;
        // The period is built by the dialogs' own function, so the plan is that of the condition
        // the windows really use. A condition that wrapped the date in an expression could not
        // search the index.
        const db::Condition month = framework::TFrmBaseCond::PeriodCondition(March1, March31);
        db::Statement st(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + framework::QueryStatement(d, month, &params));
        st.bindAll(params);
        // In SQLite's answer column 3 holds the readable description of a step; each step goes on
        // a line of its own.
        QString out;
        while (st.step()) out += st.value(3).toString() + u'\n';
        return out;
    };
    const QString dates = plan(TFrmMonSaleStat::Description());
    // The underscore after the table name keeps GoodsOut and GoodsOutT apart. The bounds in
    // brackets prove a search by range, not a walk through the entire index.
    for (const char* table : {"GoodsOut", "GoodsOutT"})
        EXPECT_NE(dates.indexOf(QStringLiteral("%1_Dates (Dates>? AND Dates<?)").arg(table)), -1) << table << dates.toStdString();
    // This statement joins eight kinds of movement, and the date condition has to reach each
    // branch; a single branch left without it would read its table in full.
    const QString saletj = plan(TFrmDaySaleStat2::Description());
    for (const char* table : {"GoodsOut", "GoodsOutT", "GoodsFare", "GoodsIncome", "GoodsOutcome", "GoodstzAcct",
                              "GoodsGet", "GoodsPay"})
        EXPECT_NE(saletj.indexOf(QStringLiteral("%1_Dates (Dates>? AND Dates<?)").arg(table)), -1) << table << saletj.toStdString();
    // The line break in the pattern ends the name, so a scan of something whose name merely begins
    // with that letter is not mistaken for it.
    EXPECT_EQ(saletj.indexOf(QStringLiteral("SCAN m\n")), -1) << saletj.toStdString();
}
