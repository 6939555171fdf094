/*
 * Gives the calendar statistics windows their chart button, their descriptions and their summed
 * columns. A window passes a CalendarDescription, a label column and chart entries to
 * TChartedStat; a click then draws the open rows with them. The two kinds of report differ in
 * view, sums and entries, so a window must take its description and its entries from the same
 * kind, or the chart would name columns its rows lack.
 */
#include "queries/sales/statistics/ChartedStat.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QToolBar>

namespace queries {

TChartedStat::TChartedStat(const framework::QueryDescription& description, const QString& chartLabel,
                           const QList<ChartEntry>& chartEntries, QWidget* parent)
    : TDescribedQuery(description, parent), m_chartLabel(chartLabel), m_chartEntries(chartEntries)
{
    BtChart = new QAction(QStringLiteral(" 图形(&C)"), ToolBar1);
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtChart);
    // The call goes through the virtual BtChartClick, so a derived window such as TFrmMonGsSale
    // can chart other rows.
    ui::onEvent(BtChart, &QAction::triggered, this, [this] { BtChartClick(); });
}

void TChartedStat::BtChartClick()
{
    // Before the first query has run there are no rows to chart.
    if (!ADOQueryBill.isActive()) return;
    ShowStatChart(this, ADOQueryBill, m_chartLabel, m_chartEntries);
}

// `keys` is the select list and may carry aliases, while `group` holds the bare expressions for
// GROUP BY and ORDER BY: "Day(Dates) AS CDay" goes with "Day(Dates)". Both must describe the same
// columns in the same order.
framework::QueryDescription CalendarDescription(const char* module, framework::ConditionDialogMaker dialog,
                                                core::QueryVariant handOver, const QString& keys, const QString& group,
                                                bool saleAndReceipt)
{
    framework::QueryDescription d;
    d.module = QString::fromLatin1(module);
    d.dialog = dialog;
    d.handOver = handOver;
    d.select = QStringLiteral("SELECT ") + keys + QStringLiteral(", ") + (saleAndReceipt ? SaleAndReceiptSums() : DateStatSums()) +
               (saleAndReceipt ? QStringLiteral(" FROM QuerySaletj") : QStringLiteral(" FROM QueryDateStat"));
    d.groupBy = group;
    d.orderBy = group;
    // These names must match the aliases made by the sums functions below. GainRate is left out
    // because percentages of single rows do not add up to the rate of the whole.
    d.moreSums = saleAndReceipt ? QStringList{QStringLiteral("CostSum"),   QStringLiteral("GainSum"),
                                              QStringLiteral("GetSum"),    QStringLiteral("PaySum"),
                                              QStringLiteral("FareSum"),   QStringLiteral("BillQty"),
                                              QStringLiteral("GetDecSum"), QStringLiteral("PayDecSum"),
                                              QStringLiteral("OtherGetSum"), QStringLiteral("OtherPaySum")}
                                : QStringList{QStringLiteral("CostSum"), QStringLiteral("BCostsum"), QStringLiteral("GainSum"),
                                              QStringLiteral("NetSum")};
    return d;
}

QList<ChartEntry> DateStatChart()
{
    return {{QStringLiteral("销售金额"), QStringLiteral("Sums")},
            {QStringLiteral("净销售金额"), QStringLiteral("NetSum")},
            {QStringLiteral("毛利金额"), QStringLiteral("GainSum")}};
}

QList<ChartEntry> SaleAndReceiptChart()
{
    return {{QStringLiteral("数量"), QStringLiteral("BillQty")},
            {QStringLiteral("金额"), QStringLiteral("OutSum")},
            {QStringLiteral("毛利"), QStringLiteral("GainSum")}};
}

// With sales 150, returns 30, cost 100 and returned cost 20, the gain is 150 - 100 - 30 + 20 = 40,
// the net sales are 120 and the rate is 40 / 100 * 100 = 40. The gain is put in parentheses before
// the division, which would otherwise apply to its last term only.
QString DateStatSums()
{
    const QString gain = QStringLiteral("sum(Sums) - sum(CostSum) - sum(BackSum) + sum(BCostsum)");
    return QStringLiteral("sum(Sums) AS Sums, sum(BackSum) AS BackSum, sum(CostSum) AS CostSum, "
                          "sum(BCostsum) AS BCostsum, ") +
           gain + QStringLiteral(" AS GainSum, sum(Sums) - sum(BackSum) AS NetSum, (") + gain +
           QStringLiteral(") / NULLIF(RoundEven(sum(CostSum), 4), 0) * 100 AS GainRate");
}

QString SaleAndReceiptSums()
{
    // With OutSum1 200, OutTsum1 50 and CostSum1 90, net is 150, gain is 60 and the rate is 40.
    // Here the rate is over net sales, not over cost as in DateStatSums.
    const QString net = QStringLiteral("sum(OutSum1 - OutTsum1)");
    const QString gain = QStringLiteral("sum(OutSum1 - OutTsum1 - CostSum1)");
    return net + QStringLiteral(" AS OutSum, sum(CostSum1) AS CostSum, ") + gain +
           QStringLiteral(" AS GainSum, sum(GetSum1) AS GetSum, sum(PaySum1) AS PaySum, sum(FareSum1) AS FareSum, "
                          "sum(BillQty1) AS BillQty, sum(GetDecSum1) AS GetDecSum, sum(PayDecSum1) AS PayDecSum, "
                          "sum(OtherGetSum1) AS OtherGetSum, sum(OtherPaySum1) AS OtherPaySum, ") +
           // Net sales are compared at the books' last decimal: sales and returns that cancel
           // leave no rate rather than one over a rounding rest.
           gain + QStringLiteral(" / NULLIF(RoundEven(") + net + QStringLiteral(", 4), 0) * 100 AS GainRate");
}

// The statement has already multiplied by 100, so only the sign is added. Rows without a GainRate
// column are left as they are.
void ShowGainRatePercent(db::DataSet& rows)
{
    if (db::Field* rate = rows.findField(QStringLiteral("GainRate")))
        rate->setDisplayFormat(QStringLiteral("0.##'%'"));
}

} // namespace queries
