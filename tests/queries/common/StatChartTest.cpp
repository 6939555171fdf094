// The chart dialog "统计图" as the rankings' " 图形(&C)" opens it, read back from its Qt Charts
// series: one point per row in the rows' current order, labelled by the caller's label column and
// valued by the charted column, each mark with its percentage; the kinds and the entries switch
// independently; typed text rebuilds the same chart; rows without net sales draw nothing; and a
// later caller's column is found whatever its letter case.

#include "platform/db/Query.h"
#include "queries/common/uGoodsStatChart.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutClientList.h"
#include "queries/sales/uQryOutGoodsList.h"
#include "tests/queries/support/SalesWindowFixture.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolButton>

using queries::TFrmGoodsStatChart;
using queries::TFrmOutCondDlt;

namespace {

struct Point {
    QString label;
    double value;
    bool operator==(const Point&) const = default;
};

// What the chart shows: its kind and its points, the labels being the marks' texts.
struct Drawn {
    int kind = 0;
    QList<Point> points;
};

Drawn drawn(TFrmGoodsStatChart& chart)
{
    Drawn d;
    const QList<QAbstractSeries*> series = chart.DBChart->chart()->series();
    if (series.size() != 1) return d;
    if (auto* pie = qobject_cast<QPieSeries*>(series.first())) {
        d.kind = TFrmGoodsStatChart::Pie;
        for (QPieSlice* s : pie->slices()) d.points.append({s->label(), s->value()});
        return d;
    }
    QStringList marks;
    for (QAbstractAxis* axis : series.first()->attachedAxes())
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) marks = categories->categories();
    if (auto* bars = qobject_cast<QBarSeries*>(series.first())) {
        d.kind = TFrmGoodsStatChart::Bar;
        QBarSet* set = bars->barSets().value(0);
        for (int i = 0; set && i < set->count(); ++i) d.points.append({marks.value(i), set->at(i)});
    } else if (auto* line = qobject_cast<QLineSeries*>(series.first())) {
        d.kind = TFrmGoodsStatChart::Line;
        for (const QPointF& p : line->points()) d.points.append({marks.value(int(p.x())), p.y()});
    }
    return d;
}

class StatChartTest : public test::SalesWindowFixture {
protected:
    // The points the caller's rows make for a column: "<label> <percent of the total>%".
    static QList<Point> expected(framework::TMDIBaseQuery* w, const QString& label, const QString& column)
    {
        const QStringList cells = rows(w, {label, column}).join(u'|').split(u'|');
        QList<Point> out;
        double total = 0;
        for (int i = 1; i < cells.size(); i += 2) total += std::fabs(cells[i].toDouble());
        for (int i = 0; i + 1 < cells.size(); i += 2) {
            const double v = cells[i + 1].toDouble();
            out.append({TFrmGoodsStatChart::MarkText(cells[i], v, total), v});
        }
        return out;
    }
    // The ranking of `item` for the business month with `look` run over its chart dialog.
    template <typename W> void chartOf(const char* item, const std::function<void(W&, TFrmGoodsStatChart&)>& look)
    {
        script.dialog<TFrmOutCondDlt>([](TFrmOutCondDlt& d) { d.BtConfirm->click(); });
        script.dialog<W>([this, look](W& w) {
            script.dialog<TFrmGoodsStatChart>([&w, look](TFrmGoodsStatChart& chart) { look(w, chart); });
            w.BtChart->trigger();
        });
        main.Item(QString::fromLatin1(item))->trigger();
    }
    static void choose(TFrmGoodsStatChart& chart, int entry)
    {
        chart.CmbItem->setCurrentIndex(entry);
        emit chart.CmbItem->activated(entry);
    }
};

} // namespace

TEST_F(StatChartTest, EveryKindAndEntryDrawsTheCallersRowsInTheirOrder)
{
    bool looked = false;
    chartOf<queries::TFrmOutGoodsList>("NOutGoodsList", [&](queries::TFrmOutGoodsList& w, TFrmGoodsStatChart& chart) {
        looked = true;
        EXPECT_EQ(chart.windowTitle(), QStringLiteral("统计图"));
        EXPECT_EQ(chart.Label1->text(), QStringLiteral("统计项目："));
        EXPECT_EQ(chart.CmbItem->count(), 3);
        EXPECT_EQ(chart.CmbItem->itemText(2), QStringLiteral("毛利"));
        EXPECT_EQ(chart.CmbItem->currentText(), QString()) << "the item list starts empty";
        // Shown: the pie over the first entry's column, labelled with the goods codes.
        Drawn d = drawn(chart);
        EXPECT_EQ(d.kind, TFrmGoodsStatChart::Pie);
        EXPECT_EQ(d.points, expected(&w, "GoodsId", "Quantity"));
        EXPECT_EQ(d.points.value(0).label, QStringLiteral("G1 37.93%")) << "11 of the 29 sold";

        const struct {
            QToolButton* button;
            int kind;
        } kinds[] = {{chart.SbtType2, TFrmGoodsStatChart::Bar},
                     {chart.SbtType3, TFrmGoodsStatChart::Line},
                     {chart.SbtType1, TFrmGoodsStatChart::Pie}};
        const char* columns[] = {"Quantity", "Sums", "GainSum"};
        for (const auto& k : kinds) {
            k.button->click();
            for (int entry : {2, 0, 1}) {
                SCOPED_TRACE(k.kind * 10 + entry);
                choose(chart, entry);
                d = drawn(chart);
                EXPECT_EQ(d.kind, k.kind) << "an entry keeps the kind shown";
                EXPECT_EQ(chart.ChartKind, k.kind);
                EXPECT_EQ(d.points, expected(&w, "GoodsId", QString::fromLatin1(columns[entry])));
            }
        }
    });
    EXPECT_TRUE(looked);
}

TEST_F(StatChartTest, TypedTextRebuildsTheSameChart)
{
    chartOf<queries::TFrmOutGoodsList>("NOutGoodsList", [this](queries::TFrmOutGoodsList& w, TFrmGoodsStatChart& chart) {
        chart.SbtType2->click();
        choose(chart, 1);
        const QAbstractSeries* before = chart.DBChart->chart()->series().value(0);
        type(chart.CmbItem->lineEdit(), QStringLiteral("profit"));
        const Drawn d = drawn(chart);
        EXPECT_NE(chart.DBChart->chart()->series().value(0), before) << "built again";
        EXPECT_EQ(d.kind, TFrmGoodsStatChart::Bar);
        EXPECT_EQ(chart.ValueField, QStringLiteral("Sums"));
        EXPECT_EQ(d.points, expected(&w, "GoodsId", "Sums"));
    });
}

TEST_F(StatChartTest, TheChartFollowsTheRowsAsTheCallerHoldsThemAndIsEmptyWithoutThem)
{
    // The client ranking's chart is labelled with names, in the order a title click left the rows.
    chartOf<queries::TFrmOutClientList>("NOutClientList", [](queries::TFrmOutClientList& w, TFrmGoodsStatChart& chart) {
        EXPECT_EQ(drawn(chart).points.value(0).label, QStringLiteral("客户甲 72.41%"));
        w.ADOQueryBill.setSort("Client DESC");
        chart.SbtType1->click();
        EXPECT_EQ(drawn(chart).points, expected(&w, "ClientName", "Quantity"));
        EXPECT_EQ(drawn(chart).points.value(0).label, QStringLiteral("退光客户 0%"));
    });

    // A period without net sales: no rows, an empty chart, no message.
    script.dialog<TFrmOutCondDlt>([](TFrmOutCondDlt& d) {
        d.EditClient->setText("C4");
        d.BtConfirm->click();
    });
    script.dialog<queries::TFrmOutClientList>([this](queries::TFrmOutClientList& w) {
        script.dialog<TFrmGoodsStatChart>([](TFrmGoodsStatChart& chart) {
            EXPECT_TRUE(drawn(chart).points.isEmpty());
            chart.SbtType3->click();
            EXPECT_TRUE(drawn(chart).points.isEmpty());
        });
        w.BtChart->trigger();
    });
    main.Item("NOutClientList")->trigger();
    for (const ui::ShownBox& b : script.shown()) EXPECT_NE(b.kind, ui::ShownBox::MessageBox) << b.text.toStdString();
}

TEST_F(StatChartTest, ALaterCallerNamesItsColumnsInAnyCaseAndMayOfferTwoEntries)
{
    // Say a statistics window's rows per bill, with its columns in other letter cases.
    db::Query bills(&db());
    bills.setSql("SELECT BillNo AS CDay, TotalSum AS OutSum, DecSum AS OutQty FROM GoodsOut ORDER BY BillNo");
    bills.open();
    script.dialog<TFrmGoodsStatChart>([](TFrmGoodsStatChart& chart) {
        EXPECT_EQ(chart.CmbItem->count(), 2);
        EXPECT_EQ(chart.ItemField3, QString());
        const Drawn d = drawn(chart);
        ASSERT_EQ(d.points.size(), 6);
        EXPECT_EQ(d.points.first().label, test::SalesBill(1) + QStringLiteral(" 28.3%")) << "75 of the 265 sold";
        EXPECT_EQ(d.points.first().value, 75);
        choose(chart, 1);
        EXPECT_EQ(drawn(chart).points.first().value, 5);
        EXPECT_EQ(drawn(chart).points.first().label, test::SalesBill(1) + QStringLiteral(" 100%"));
    });
    queries::ShowStatChart(&main, bills, QStringLiteral("cDay"),
                           {{QStringLiteral("金额"), QStringLiteral("outsum")}, {QStringLiteral("数量"), QStringLiteral("OutQty")}});
}
