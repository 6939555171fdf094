#pragma once
// The sales rankings by goods, client and salesman: the net sales of a period per group (quantity
// and amount sold less returned, the gain) with two shares, the group's part of the period's net
// sales (SumRate) and of its gain (GainRate), in percent at two decimals (the quotient rounded
// half to even at four). The rankings are modal windows, one per menu click; their rows come by
// the group's code and a title click ranks them by any column. " 图形(&C)" charts the rows.
//
// What they keep true:
// - The period's net sales TS and gain TG are read first under the window's condition and enter
//   the ranking as bound values; with TS = 0 (nothing sold, or every sale taken back) the ranking
//   is not run and the grid stays empty.
// - With TG = 0 GainRate is 0 in every row while SumRate is still the share of TS; no division
//   by zero takes place.
// - A return counts once, in its own period, with its cost (QueryOutGain).

#include "framework/bases/DescribedQuery.h"

class QAction;

namespace db {
class Connection;
}

namespace queries {

struct PeriodTotals {
    double sales = 0; // TS: sales less returns
    double gain = 0;  // TG: sales less returns less their net cost
};

// The statement of TS and TG over the rows of QueryOutGain under `where` (one row, 0 for an empty
// period), its values into params.
QString SalesTotalsStatement(const db::Condition& where, db::Params* params);
// TS and TG under `where`, each rounded once at the books' last decimal.
PeriodTotals SalesPeriodTotals(db::Connection& connection, const db::Condition& where);

class TSalesRanking : public framework::TDescribedQuery {
    Q_OBJECT
public:
    // `chartLabel`: the column that labels the chart's points.
    TSalesRanking(const framework::QueryDescription& description, const QString& chartLabel, QWidget* parent);

    // " 图形(&C)": the chart dialog over the rows shown, with the entries "数量", "金额" and "毛利".
    QAction* BtChart;

    void SetupForm() override;
    // The totals first, then the ranking over them (nothing when TS is 0).
    void RunFirstStatement() override;
    void BtChartClick();

    // The selected columns of a ranking after its grouping columns; the statement binds :ts and
    // :tg to the period's totals.
    static QString RankingSums();

private:
    QString m_chartLabel;
};

} // namespace queries
