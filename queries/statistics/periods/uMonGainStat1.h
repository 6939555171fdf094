#pragma once
// "经营状况分析(时间段)": the operating result of a period in twenty rows (OperatingAmounts.h):
// income and its items, expenditure and its items, the profit. A row that is not a total opens
// the movements behind it ("损益明细") for the period in the pickers.

#include "queries/statistics/periods/PeriodAnalysis.h"

namespace queries {

class TFrmMonGainStat1 : public TPeriodAnalysis {
    Q_OBJECT
public:
    explicit TFrmMonGainStat1(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // "明细帐本(&L)": "请先选择明细类!" on a total row, else the item's movements.
    void BtLookClick() override;

protected:
    QList<Row> Compute(const QDate& from, const QDate& to) override;
};

} // namespace queries
