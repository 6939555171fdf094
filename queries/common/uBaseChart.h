#pragma once
// The chart dialog "统计图": draws the rows a ranking or statistics window holds as a pie, a bar
// or a line chart ("饼形", "柱形", "线形"), one point per row in the rows' current order, each point
// labelled by the label column and valued by the column charted now, each mark showing its label
// and its percentage of the series total. It reads the caller's rows and writes nothing; rows
// that are not open (or a missing column) draw an empty chart without a word.
//
// The dialog holds one series at a time, owned by the chart and replaced on every rebuild. The
// callers use TFrmGoodsStatChart through ShowStatChart (uGoodsStatChart.h).

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace queries {

class TFrmBaseChart : public core::TFrmBaseD {
    Q_OBJECT
public:
    enum Kind { Pie = 1, Bar = 2, Line = 3 };

    explicit TFrmBaseChart(QWidget* parent = nullptr);
    ~TFrmBaseChart() override;

    // The caller's rows, as it last queried them.
    db::DataSource DsChart;
    // The column whose values label the points, the column charted now, and the columns of the
    // entries of CmbItem (the third empty where the caller offers two).
    QString LabelField;
    QString ValueField;
    QString ItemField1;
    QString ItemField2;
    QString ItemField3;
    // The kind shown: 1 pie, 2 bar, 3 line.
    int ChartKind = Pie;

    QWidget* Panel1;
    QChartView* DBChart;
    QLabel* Label1;
    QComboBox* CmbItem;
    QToolButton* SbtType1;
    QToolButton* SbtType2;
    QToolButton* SbtType3;
    QPushButton* BtExit;

    void SetupForm() override;
    // Each showing starts with the pie over the first item's column and an empty item text.
    void FormShow() override;
    void SbtType1Click();
    void SbtType2Click();
    void SbtType3Click();
    void BtExitClick();

    // The text of a point's mark: its label and its percentage of the series total.
    static QString MarkText(const QString& label, double value, double total);

protected:
    // Replaces the chart's series by one of `kind` over LabelField and ValueField.
    void BuildSeries(int kind);
};

} // namespace queries
