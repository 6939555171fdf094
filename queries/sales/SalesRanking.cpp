/*
 * Ranks groups by their share of a period's net sales and gain. RunFirstStatement reads the two
 * period totals under WhereText, then runs the described ranking under the same condition with the
 * totals bound to :ts and :tg. The descriptions passed in are expected to select RankingSums,
 * which uses these two names.
 */
#include "queries/sales/SalesRanking.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"
#include "platform/ui/Handlers.h"
#include "queries/common/uGoodsStatChart.h"
#include "queries/sales/SalesQueryParts.h"

#include <QAction>
#include <QToolBar>

namespace queries {

// Without GROUP BY the sums give one row even when nothing matches; COALESCE turns its NULLs into
// 0.
QString SalesTotalsStatement(const db::Condition& where, db::Params* params)
{
    QString sql = QStringLiteral("SELECT COALESCE(sum(Sums - BackSum), 0) AS Sums, COALESCE(sum(") + sales::GainOf() +
                  QStringLiteral("), 0) AS GainSum FROM QueryOutGain");
    db::Condition::appendWhere(&sql, params, where);
    return sql;
}

PeriodTotals SalesPeriodTotals(db::Connection& connection, const db::Condition& where)
{
    db::Params params;
    const QString sql = SalesTotalsStatement(where, &params);
    db::Statement st(connection, sql);
    st.bindAll(params);
    PeriodTotals t;
    if (st.step()) {
        // Amounts carry at most four decimals: a period whose sales were all taken back is 0,
        // not a rounding rest.
        t.sales = core::RoundHalfAway(4, st.value(0).toDouble());
        t.gain = core::RoundHalfAway(4, st.value(1).toDouble());
    }
    return t;
}

// With :ts = 1000 a group with net sales of 250 gets 0.25 * 100 = 25. With :ts = 3 and net sales
// of 1 the quotient is cut to 0.3333, giving 33.33.
QString TSalesRanking::RankingSums()
{
    const QString gain = QStringLiteral("sum(") + sales::GainOf() + u')';
    // A period without gain shares none of it: GainRate is 0 there, while SumRate stays the share
    // of the period's net sales.
    return QStringLiteral("sum(Quantity - BackQty) AS Quantity, sum(Sums - BackSum) AS Sums, "
                          "RoundEven(sum(Sums - BackSum) / NULLIF(:ts, 0), 4) * 100 AS SumRate, ") +
           gain + QStringLiteral(" AS GainSum, COALESCE(RoundEven(") + gain +
           QStringLiteral(" / NULLIF(:tg, 0), 4) * 100, 0) AS GainRate");
}

TSalesRanking::TSalesRanking(const framework::QueryDescription& description, const QString& chartLabel, QWidget* parent)
    : TDescribedQuery(description, parent), m_chartLabel(chartLabel)
{
    BtChart = new QAction(QStringLiteral(" 图形(&C)"), ToolBar1);
    // The action goes before the third one on the bar; with fewer than three, value(2) is null and
    // Qt appends it.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtChart);
    ui::onEvent(BtChart, &QAction::triggered, this, &TSalesRanking::BtChartClick);
    SetSizeable(true);
    resize(860, 520);
}

void TSalesRanking::SetupForm()
{
    // The base sets the window up first, as the statement needs its condition and its data set.
    TDescribedQuery::SetupForm();
    RunFirstStatement();
}

void TSalesRanking::RunFirstStatement()
{
    // Closed first: a new period without net sales leaves the grid empty.
    ADOQueryBill.close();
    SortField.clear();
    db::Connection& connection = core::DMData()->ADOConnection1;
    const PeriodTotals totals = SalesPeriodTotals(connection, WhereText);
    // The exact test works because the total was rounded to four decimals: a rest such as 0.00001
    // has become 0.
    if (totals.sales == 0) return;
    db::Params params;
    const QString sql = framework::QueryStatement(description(), WhereText, &params);
    // The totals are added after QueryStatement has filled in the condition's values, so both sets
    // are bound together.
    params.append({QStringLiteral(":ts"), totals.sales});
    params.append({QStringLiteral(":tg"), totals.gain});
    ADOQueryBill.setSql(sql, params);
    ADOQueryBill.open();
}

void TSalesRanking::BtChartClick()
{
    ShowStatChart(this, ADOQueryBill, m_chartLabel,
                  {{QStringLiteral("数量"), QStringLiteral("Quantity")},
                   {QStringLiteral("金额"), QStringLiteral("Sums")},
                   {QStringLiteral("毛利"), QStringLiteral("GainSum")}});
}

} // namespace queries
