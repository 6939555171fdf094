#pragma once
// The base of the calendar statistics windows: a query window of the pattern whose " 图形(&C)"
// draws its rows in the chart dialog, labelled by one column, with the window's entries.

#include "framework/bases/DescribedQuery.h"
#include "queries/common/uGoodsStatChart.h"

class QAction;

namespace queries {

class TChartedStat : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TChartedStat(const framework::QueryDescription& description, const QString& chartLabel,
                 const QList<ChartEntry>& chartEntries, QWidget* parent);

    QAction* BtChart;
    // The chart dialog over the rows as the window shows them.
    virtual void BtChartClick();

protected:
    QString m_chartLabel;
    QList<ChartEntry> m_chartEntries;
};

// The description of a calendar report: `keys` (the day or month columns, also its grouping and
// order) and the sums of its kind over `view`, with its dialog and the columns summed in footers.
framework::QueryDescription CalendarDescription(const char* module, framework::ConditionDialogMaker dialog,
                                                core::QueryVariant handOver, const QString& keys, const QString& group,
                                                bool saleAndReceipt);
// The chart entries of the sales reports and of the sales-and-receipts windows.
QList<ChartEntry> DateStatChart();
QList<ChartEntry> SaleAndReceiptChart();

// The selected sums of the calendar sales reports over QueryDateStat after their day or month
// columns: sales, returns, their costs, the gain, the net sales and GainRate (the gain over the cost
// of the goods sold in percent, NULL when that cost is 0).
QString DateStatSums();
// The selected sums of the sales-and-receipts windows over QuerySaletj after their day or month
// column: net sales, cost, gain, money received and paid, expenses, bills, discounts, other income
// and expenditure, and GainRate (gain over net sales in percent, NULL when the net sales are 0).
QString SaleAndReceiptSums();
// Shows GainRate as its shortest text to two decimals followed by "%", empty where it is NULL.
void ShowGainRatePercent(db::DataSet& rows);

} // namespace queries
