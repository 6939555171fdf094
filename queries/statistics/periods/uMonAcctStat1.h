#pragma once
// "资产负债分析(时间段)": what the firm held and owed at the start (ItemSum) and at the end
// (TotalSum) of a period (AssetsAndLiabilities.h): the stock, the cash and bank accounts in total
// and each, the receivables and the payables, with spacer rows between. A row opens the window
// that lists its parts for the same period: the stock totals, an account's journal, the
// receivables or payables summary.

#include "queries/statistics/periods/PeriodAnalysis.h"

namespace queries {

class TFrmMonAcctStat1 : public TPeriodAnalysis {
    Q_OBJECT
public:
    explicit TFrmMonAcctStat1(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // "明细帐本": by the row's label, compared as a whole.
    void BtLookClick() override;

protected:
    QList<Row> Compute(const QDate& from, const QDate& to) override;
};

} // namespace queries
