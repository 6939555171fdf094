#pragma once
// The chart dialog every caller creates: the base chart with the item list's handler. Choosing an
// entry of "统计项目：" charts its column in the kind shown; typed text that is no entry keeps the
// column and draws the same chart again.
//
// How a window charts its rows (its " 图形(&C)"):
//     ShowStatChart(this, ADOQueryBill, QStringLiteral("GoodsId"),
//                   {{"数量", "Quantity"}, {"金额", "Sums"}, {"毛利", "GainSum"}});
// The rows are read as the window holds them at the click (their current order, a title sort
// included); the dialog is modal, so they cannot change while it is open. Two or three entries;
// the first entry's column is charted first, as a pie. Column names compare without letter case.

#include "queries/common/uBaseChart.h"

#include <QList>

namespace db {
class DataSet;
}

namespace queries {

class TFrmGoodsStatChart : public TFrmBaseChart {
    Q_OBJECT
public:
    explicit TFrmGoodsStatChart(QWidget* parent = nullptr);

    void CmbItemChange();
};

// One entry of the item list: its text and the column it charts.
struct ChartEntry {
    QString text;
    QString column;
};

// Sets the dialog up over `rows` (the label column, the entries in order), shows it modally over
// `owner` and releases it when it closes.
void ShowStatChart(QWidget* owner, db::DataSet& rows, const QString& labelField, const QList<ChartEntry>& entries);
// The same set-up without showing, for a caller that keeps the dialog itself.
void SetUpStatChart(TFrmGoodsStatChart& chart, db::DataSet& rows, const QString& labelField,
                    const QList<ChartEntry>& entries);

} // namespace queries
