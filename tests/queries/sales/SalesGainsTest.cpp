// The gain windows as the user opens them from 【查帐】 > 销售报表: the gain of every goods item and
// client with its rate, the identity that ties each summary row to the lines its drill lists,
// returns counted once in their own period (a period of returns alone divides by its negative net
// sales), no rate where the net sales are 0, and no drill for a user refused the line window.

#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutClientGain.h"
#include "queries/sales/uQryOutGain.h"
#include "queries/sales/uQryOutGainDlt.h"
#include "tests/queries/support/SalesWindowFixture.h"

#include <QMessageBox>

using queries::TFrmOutCondDlt;

namespace {

class SalesGainsTest : public test::SalesWindowFixture {
protected:
    // The rows as the grid shows them (the rate rounded as it is shown).
    static QStringList shown(framework::TMDIBaseQuery* w, const QStringList& columns)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.fieldByName(c).displayText();
            out << cells.join(u'|');
        }
        return out;
    }
    static double value(framework::TMDIBaseQuery* w, const char* column)
    {
        return w->ADOQueryBill.fieldByName(QString::fromLatin1(column)).asFloat();
    }
};

const QStringList GainColumns = {"Quantity", "Sums", "BackQty", "BackSum", "CostSum", "GainSum", "GainRate"};

} // namespace

TEST_F(SalesGainsTest, EachGoodsItemAndClientShowsItsGainAndRate)
{
    pressItem<TFrmOutCondDlt>("NQryOutGain");
    auto* goods = find<queries::TFrmOutGain>();
    ASSERT_TRUE(goods);
    // Sold, returned, the cost less the cost that came back, the gain and its part of the net sales.
    EXPECT_EQ(shown(goods, QStringList{"GoodsId"} + GainColumns),
              (QStringList{"G1|13|78|2|12|44|22|33.33", "G12|2|4|0|0|2|2|50", "G2|15|45|4|12|20|13|39.39",
                           "G3|4|120|0|0|80|40|33.33", "G4|1|12|0|0|8|4|33.33"}));
    EXPECT_EQ(footer(goods, "GainSum"), "81.00");
    EXPECT_EQ(footer(goods, "CostSum"), "154.00");
    EXPECT_EQ(footer(goods, "GainRate"), "") << "the rate has no footer";

    pressItem<TFrmOutCondDlt>("NOutClientGain");
    auto* clients = find<queries::TFrmOutClientGain>();
    ASSERT_TRUE(clients);
    // C4's returns equal its sales: no rate, though the goods came back dearer than they left.
    EXPECT_EQ(shown(clients, QStringList{"Client"} + GainColumns),
              (QStringList{"C1|23|153|2|12|94|47|33.33", "C2|5|78|0|0|52|26|33.33", "C3|3|16|0|0|10|6|37.5",
                           "C4|4|12|4|12|-2|2|"}));
    ASSERT_TRUE(clients->ADOQueryBill.locate("Client", "C4"));
    EXPECT_TRUE(clients->ADOQueryBill.fieldByName("GainRate").isNull());
}

TEST_F(SalesGainsTest, EverySummaryRowIsTheSumOfTheLinesItsDrillLists)
{
    for (const char* item : {"NQryOutGain", "NOutClientGain"}) {
        closeAll();
        pressItem<TFrmOutCondDlt>(item);
        auto* summary = dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(summary);
        const QString key = summary->description().drills.first().column;
        for (int row = 1; row <= summary->ADOQueryBill.recordCount(); ++row) {
            summary->ADOQueryBill.setRecNo(row);
            SCOPED_TRACE(std::string(item) + " " + summary->ADOQueryBill.fieldByName(key).asString().toStdString());
            const double gain = value(summary, "GainSum");
            EXPECT_NEAR(gain, value(summary, "Sums") - value(summary, "BackSum") - value(summary, "CostSum"), 1e-9);
            const double cost = value(summary, "CostSum");
            const double quantity = value(summary, "Quantity");
            summary->BtLook->trigger();
            auto* lines = find<queries::TFrmOutGainDlt>();
            ASSERT_TRUE(lines);
            double lineGain = 0, lineCost = 0, lineQuantity = 0;
            db::DataSet& ds = lines->ADOQueryBill;
            for (ds.first(); !ds.eof(); ds.next()) {
                const double g = value(lines, "Sums") - value(lines, "BackSum") - value(lines, "CostSum") + value(lines, "BCostsum");
                EXPECT_NEAR(value(lines, "GainSum"), g, 1e-9);
                lineGain += g;
                lineCost += value(lines, "CostSum") - value(lines, "BCostsum");
                lineQuantity += value(lines, "Quantity");
            }
            EXPECT_NEAR(lineGain, gain, 1e-9);
            EXPECT_NEAR(lineCost, cost, 1e-9);
            EXPECT_NEAR(lineQuantity, quantity, 1e-9);
            main.MdiArea->setActiveSubWindow(summary->SubWindow());
        }
    }
}

TEST_F(SalesGainsTest, TheLinesListEachSaleAndReturnOnceByGoodsUnderTheDrilledClientAndCategory)
{
    // The goods category 0001 (G1, G2 and G12, not G3) and the client C1.
    pressItem<TFrmOutCondDlt>("NOutClientGain", [this](TFrmOutCondDlt& d) {
        d.Rg1->button(TFrmOutCondDlt::GoodsByCategory)->click();
        answerCategory("0001");
        d.SpeedButton2->click();
    });
    auto* clients = find<queries::TFrmOutClientGain>();
    ASSERT_TRUE(clients->ADOQueryBill.locate("Client", "C1"));
    clients->DBGridEh1->OnDblClick(clients->DBGridEh1);
    auto* lines = find<queries::TFrmOutGainDlt>();
    ASSERT_TRUE(lines);
    // By goods code; each item's sales and returns in the order they were made.
    EXPECT_EQ(shown(lines, {"BillNo", "GoodsId", "Sums", "BackSum", "CostSum", "BCostsum", "GainSum", "GainRate"}),
              (QStringList{test::SalesBill(1) + "|G1|60|0|40|0|20|33.33", test::SalesReturn(1) + "|G1|0|12|0|8|-4|33.33",
                           test::SalesBill(1) + "|G2|15|0|10|0|5|33.33", test::SalesBill(6) + "|G2|18|0|12|0|6|33.33"}));
    EXPECT_EQ(lines->CaptionText, QStringLiteral("商品:五金  "));
    EXPECT_EQ(footer(lines, "GainSum"), "27.00");
    EXPECT_EQ(footer(lines, "BCostsum"), "8.00");
}

TEST_F(SalesGainsTest, APeriodOfReturnsAloneDividesByItsNegativeNetSales)
{
    pressItem<TFrmOutCondDlt>("NQryOutGain", [](TFrmOutCondDlt& d) {
        d.DateFrom->setDate(QDate(2024, 3, 12));
        d.DateTo->setDate(QDate(2024, 3, 13));
    });
    // A loss on a negative amount is a positive rate.
    EXPECT_EQ(shown(find<queries::TFrmOutGain>(), QStringList{"GoodsId"} + GainColumns),
              (QStringList{"G1|0|0|2|12|-8|-4|33.33", "G2|0|0|4|12|-10|-2|16.67"}));
}

TEST_F(SalesGainsTest, AUserRefusedTheLineWindowOpensTheSummariesButNoDrill)
{
    db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmOutGainDlt'");
    for (const char* item : {"NQryOutGain", "NOutClientGain"}) {
        SCOPED_TRACE(item);
        closeAll();
        pressItem<TFrmOutCondDlt>(item);
        auto* summary = dynamic_cast<framework::TDescribedQuery*>(main.MdiArea->activeSubWindow()->widget());
        ASSERT_TRUE(summary);
        EXPECT_FALSE(summary->ADOQueryBill.isEmpty());
        script.answer(QMessageBox::Ok);
        summary->BtLook->trigger();
        script.answer(QMessageBox::Ok);
        summary->DBGridEh1->OnDblClick(summary->DBGridEh1);
        EXPECT_EQ(script.texts().mid(script.texts().size() - 2),
                  (QStringList{"对不起,你没有查询权限!", "对不起,你没有查询权限!"}));
        EXPECT_EQ(find<queries::TFrmOutGainDlt>(), nullptr);
        EXPECT_EQ(windowCount(), 1);
    }
}
