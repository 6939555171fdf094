// The three sales rankings as the user opens them: a modal window per menu click over the period's
// net sales by goods, client and salesman with their shares of the net sales and of the gain;
// shares rounded half to even at four places, adding up to 100 within their rounding; a period
// without gain shares none of it but still shares its sales; a period without net sales shows
// nothing; a re-query to such a period empties the grid.

#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutClientList.h"
#include "queries/sales/uQryOutGoodsList.h"
#include "queries/sales/uQryOutOperationerList.h"
#include "tests/queries/support/SalesWindowFixture.h"

using queries::TFrmOutCondDlt;

namespace {

class SalesRankingsTest : public test::SalesWindowFixture {
protected:
    // The ranking of `item` as it stands when shown, its dialog filled by `fill`; `look` runs
    // while the modal window is open.
    template <typename W>
    void openRanking(const char* item, const std::function<void(TFrmOutCondDlt&)>& fill,
                     const std::function<void(W&)>& look)
    {
        script.dialog<TFrmOutCondDlt>([fill](TFrmOutCondDlt& d) {
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        script.dialog<W>(look);
        main.Item(QString::fromLatin1(item))->trigger();
    }
    static void period(TFrmOutCondDlt& d, QDate from, QDate to)
    {
        d.DateFrom->setDate(from);
        d.DateTo->setDate(to);
    }
    // The shares of a column add up to 100 within the rounding of each row (half a unit of the
    // second decimal).
    static void expectHundred(framework::TMDIBaseQuery* w, const char* column)
    {
        const int n = w->ADOQueryBill.recordCount();
        EXPECT_NEAR(total(w, QString::fromLatin1(column)), 100, 0.005 * n + 1e-9) << column;
    }
};

const QStringList RankColumns = {"Quantity", "Sums", "SumRate", "GainSum", "GainRate"};

struct RankingCase {
    const char* item;
    const char* key;
    QStringList rows;
};

} // namespace

TEST_F(SalesRankingsTest, EachRankingSharesThePeriodsNetSalesAndGain)
{
    // Net sales 235 (259 sold, 24 returned) and gain 81 in the business month.
    const RankingCase cases[] = {
        {"NOutGoodsList", "GoodsId",
         {"G1|11|66|28.09|22|27.16", "G12|2|4|1.7|2|2.47", "G2|11|33|14.04|13|16.05", "G3|4|120|51.06|40|49.38",
          "G4|1|12|5.11|4|4.94"}},
        {"NOutClientList", "Client",
         {"C1|21|141|60|47|58.02", "C2|5|78|33.19|26|32.1", "C3|3|16|6.81|6|7.41", "C4|0|0|0|2|2.47"}},
        // The salesman's gain counts his returns with their cost.
        {"NOutOperationerList", "Operationer", {"Y1|24|157|66.81|53|65.43", "Y2|5|78|33.19|28|34.57"}},
    };
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.item);
        bool looked = false;
        openRanking<framework::TDescribedQuery>(c.item, {}, [&](framework::TDescribedQuery& w) {
            looked = true;
            EXPECT_EQ(rows(&w, QStringList{QString::fromLatin1(c.key)} + RankColumns), c.rows);
            expectHundred(&w, "SumRate");
            expectHundred(&w, "GainRate");
            EXPECT_EQ(footer(&w, "Sums"), "235.00");
            EXPECT_EQ(footer(&w, "GainSum"), "81.00");
            EXPECT_EQ(footer(&w, "SumRate"), "") << "the shares have no footer";
            EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        });
        EXPECT_TRUE(looked);
        EXPECT_EQ(windowCount(), 0) << "the ranking is modal, not a child of the main window";
    }
}

TEST_F(SalesRankingsTest, SharesRoundHalfToEvenAndMayBeNegative)
{
    // One day whose net sales are 32: groups of 1, 3 and 28, sold at no cost.
    db().execute("INSERT INTO GoodsOut (BillNo, Dates, Client, Operationer) VALUES ('XS24031400001', '2024-03-14', 'C1', 'Y1')");
    db().execute("INSERT INTO DetailGsO (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Sums, CostSum) VALUES "
                 "('XS24031400001', 1, 'G1', 'S1', 1, 1, 0), ('XS24031400001', 2, 'G2', 'S1', 1, 3, 0), "
                 "('XS24031400001', 3, 'G3', 'S1', 1, 28, 0)");
    openRanking<queries::TFrmOutGoodsList>(
        "NOutGoodsList", [](TFrmOutCondDlt& d) { period(d, QDate(2024, 3, 14), QDate(2024, 3, 14)); },
        [](queries::TFrmOutGoodsList& w) {
            // 1/32 and 3/32 are exact binary halves at the fourth place: 0.0312 and 0.0938.
            EXPECT_EQ(rows(&w, {"GoodsId", "SumRate", "GainRate"}),
                      (QStringList{"G1|3.12|3.12", "G2|9.38|9.38", "G3|87.5|87.5"}));
        });

    // From the 9th to the 13th: G1 was only taken back, so its share of the net sales (70) and of
    // the gain (26) is negative.
    openRanking<queries::TFrmOutGoodsList>(
        "NOutGoodsList", [](TFrmOutCondDlt& d) { period(d, QDate(2024, 3, 9), QDate(2024, 3, 13)); },
        [](queries::TFrmOutGoodsList& w) {
            EXPECT_EQ(rows(&w, QStringList{"GoodsId"} + RankColumns),
                      (QStringList{"G1|-2|-12|-17.14|-4|-15.38", "G12|2|4|5.71|2|7.69", "G2|2|6|8.57|4|15.38",
                                   "G3|2|60|85.71|20|76.92", "G4|1|12|17.14|4|15.38"}));
            expectHundred(&w, "SumRate");
            expectHundred(&w, "GainRate");
        });
}

TEST_F(SalesRankingsTest, APeriodWithoutGainSharesNoneOfItButStillSharesItsSales)
{
    // Every line sold and taken back at its price: sales but no gain.
    db().execute("UPDATE DetailGsO SET CostSum = Sums");
    db().execute("UPDATE DetailGsOutT SET CostSum = Sums");
    openRanking<queries::TFrmOutGoodsList>("NOutGoodsList", {}, [](queries::TFrmOutGoodsList& w) {
        EXPECT_EQ(rows(&w, {"GoodsId", "SumRate", "GainSum", "GainRate"}),
                  (QStringList{"G1|28.09|0|0", "G12|1.7|0|0", "G2|14.04|0|0", "G3|51.06|0|0", "G4|5.11|0|0"}));
        expectHundred(&w, "SumRate");
    });
}

TEST_F(SalesRankingsTest, APeriodWithoutNetSalesLeavesTheGridEmpty)
{
    // C4's sales were all taken back: the rows exist, the net sales are 0.
    openRanking<queries::TFrmOutClientList>("NOutClientList", [](TFrmOutCondDlt& d) { d.EditClient->setText("C4"); },
                                            [](queries::TFrmOutClientList& w) {
                                                EXPECT_FALSE(w.ADOQueryBill.isActive());
                                                EXPECT_EQ(w.CaptionText, QStringLiteral("客户:C4  "));
                                            });

    // A re-query to such a period empties the grid it showed; cancelled, it keeps the rows.
    openRanking<queries::TFrmOutOperationerList>("NOutOperationerList", {}, [this](queries::TFrmOutOperationerList& w) {
        EXPECT_EQ(w.ADOQueryBill.recordCount(), 2);
        script.dialog<TFrmOutCondDlt>([](TFrmOutCondDlt& d) { d.BtCancel->click(); });
        w.BtFind->trigger();
        EXPECT_EQ(w.ADOQueryBill.recordCount(), 2);
        script.dialog<TFrmOutCondDlt>([](TFrmOutCondDlt& d) {
            period(d, QDate(2024, 3, 8), QDate(2024, 3, 13));
            d.EditClient->setText("C4");
            d.BtConfirm->click();
        });
        w.BtFind->trigger();
        EXPECT_FALSE(w.ADOQueryBill.isActive());
        EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-08 到 2024-03-13"));
        EXPECT_EQ(w.CaptionText, QStringLiteral("客户:C4  "));
    });
}
