/*
 * Draws the rows of a data set as a pie, bar or line chart, with each point's share of the total
 * written beside its label. The three kind buttons all end in BuildSeries, which clears the chart,
 * reads label and value through pointsOf, sums them with totalOf and makes the marks with MarkText
 * before it builds the one series wanted. The rows come from DsChart and the column names from
 * LabelField and ValueField, so these must be set before the window is shown, since FormShow draws
 * the first pie.
 */
#include "queries/common/uBaseChart.h"

#include "core/uDMData.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/ModuleMetadata.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

namespace queries {

namespace {

struct Point {
    QString label;
    double value = 0;
};

// The rows in their current order: label and value of each; nothing from rows that are not open
// or lack one of the columns.
QList<Point> pointsOf(db::DataSet* rows, const QString& labelField, const QString& valueField)
{
    QList<Point> out;
    if (!rows || !rows->isActive()) return out;
    const db::Field* label = rows->findField(labelField);
    const db::Field* value = rows->findField(valueField);
    if (!label || !value) return out;
    for (int row = 0; row < rows->rowCount(); ++row)
        out.append({label->formatValue(rows->rowValue(row, label->index())),
                    rows->rowValue(row, value->index()).toDouble()});
    return out;
}

// The total the marks' percentages are taken of: the size of every point, so that a negative row
// neither lifts the others past 100 % nor leaves a total of 0 to divide by.
double totalOf(const QList<Point>& points)
{
    double total = 0;
    for (const Point& p : points) total += std::fabs(p.value);
    return total;
}

} // namespace

TFrmBaseChart::TFrmBaseChart(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmGoodsStatChart"));
    setWindowTitle(QStringLiteral("统计图"));
    SetSizeable(true);
    Panel1 = new QWidget(this);
    DBChart = new QChartView(Panel1);
    DBChart->setRenderHint(QPainter::Antialiasing);
    DBChart->chart()->setTitle(QStringLiteral("统计图"));
    DBChart->chart()->setBackgroundBrush(Qt::white);
    Label1 = new QLabel(QStringLiteral("统计项目："), Panel1);
    CmbItem = new QComboBox(Panel1);
    // Editable, so that FormShow can leave the box blank with no entry chosen.
    CmbItem->setEditable(true);
    // Typed text chooses no entry and never becomes one.
    CmbItem->setInsertPolicy(QComboBox::NoInsert);
    CmbItem->setMinimumWidth(120);
    auto makeKind = [this](const QString& text) {
        auto* b = new QToolButton(Panel1);
        b->setText(text);
        b->setAutoRaise(true);
        return b;
    };
    SbtType1 = makeKind(QStringLiteral("饼形"));
    SbtType2 = makeKind(QStringLiteral("柱形"));
    SbtType3 = makeKind(QStringLiteral("线形"));
    BtExit = new QPushButton(QStringLiteral("退出(&E)"), this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addWidget(CmbItem);
    bar->addSpacing(16);
    bar->addWidget(SbtType1);
    bar->addWidget(SbtType2);
    bar->addWidget(SbtType3);
    bar->addStretch();
    auto* panel = new QVBoxLayout(Panel1);
    panel->addLayout(bar);
    panel->addWidget(DBChart, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BtExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(bottom);

    ui::onEvent(SbtType1, &QToolButton::clicked, this, &TFrmBaseChart::SbtType1Click);
    ui::onEvent(SbtType2, &QToolButton::clicked, this, &TFrmBaseChart::SbtType2Click);
    ui::onEvent(SbtType3, &QToolButton::clicked, this, &TFrmBaseChart::SbtType3Click);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmBaseChart::BtExitClick);
    resize(720, 520);
}

TFrmBaseChart::~TFrmBaseChart() = default;

void TFrmBaseChart::SetupForm()
{
    TFrmBaseD::SetupForm();
    // The module is looked up by the object name, so a window that sets its own name before this
    // call is looked up under that name; if none is found, the title set earlier stays.
    const framework::ModuleInfo info = framework::ResolveModule(core::DMData()->ADOConnection1, objectName());
    if (info.found) setWindowTitle(info.moduleName);
}

void TFrmBaseChart::FormShow()
{
    TFrmBaseD::FormShow();
    // Each showing starts with no item chosen and an empty text, then draws the pie.
    CmbItem->setCurrentIndex(-1);
    CmbItem->setEditText(QString());
    SbtType1Click();
}

void TFrmBaseChart::SbtType1Click()
{
    BuildSeries(Pie);
}

void TFrmBaseChart::SbtType2Click()
{
    BuildSeries(Bar);
}

void TFrmBaseChart::SbtType3Click()
{
    BuildSeries(Line);
}

void TFrmBaseChart::BtExitClick()
{
    SetModalResult(QDialog::Rejected);
}

QString TFrmBaseChart::MarkText(const QString& label, double value, double total)
{
    // A total of 0 means no rows or only zeros, and the guard gives 0 instead of dividing by it.
    // With a total of 40, a value of 30 gives 75% and one of -10 gives -25%.
    const double percent = total == 0 ? 0 : value / total * 100;
    return label + u' ' + sys::formatFloat(QStringLiteral("0.##"), percent) + u'%';
}

void TFrmBaseChart::BuildSeries(int kind)
{
    QChart* chart = DBChart->chart();
    chart->removeAllSeries();
    // removeAllSeries deletes the series, but removeAxis hands the axis back to the caller, so
    // each one is deleted here; otherwise every switch of kind would leave old axes behind. axes()
    // returns a list of its own, so removing inside the loop does not disturb it.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    ChartKind = kind;
    // Rows that are closed or lack a column give no points, and the chart is then drawn empty
    // without an error.
    const QList<Point> points = pointsOf(DsChart.dataSet(), LabelField, ValueField);
    const double total = totalOf(points);
    QStringList marks;
    for (const Point& p : points) marks << MarkText(p.label, p.value, total);

    if (kind == Pie) {
        auto* pie = new QPieSeries(chart);
        for (int i = 0; i < points.size(); ++i) {
            // A slice takes the size of its value without the sign, which matches totalOf: 30 and
            // -10 fill three quarters and one quarter, while the mark of the second still reads
            // -25%.
            QPieSlice* slice = pie->append(marks[i], points[i].value);
            slice->setLabelVisible(true);
        }
        chart->addSeries(pie);
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignRight);
        return;
    }
    // Bars and line points stand over the category axis, whose texts are the marks.
    auto* categories = new QBarCategoryAxis(chart);
    categories->append(marks);
    auto* values = new QValueAxis(chart);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    chart->legend()->setVisible(false);
    QAbstractSeries* series = nullptr;
    if (kind == Bar) {
        auto* set = new QBarSet(CmbItem->currentText());
        for (const Point& p : points) set->append(p.value);
        auto* bars = new QBarSeries(chart);
        bars->append(set);
        bars->setLabelsVisible(true);
        series = bars;
    } else {
        auto* line = new QLineSeries(chart);
        // The row number serves as x because the category axis centres its first text at 0, the
        // second at 1 and so on.
        for (int i = 0; i < points.size(); ++i) line->append(i, points[i].value);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(true);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        series = line;
    }
    // The series must be in the chart, as the axes already are, before attachAxis can join them.
    chart->addSeries(series);
    series->attachAxis(categories);
    series->attachAxis(values);
}

} // namespace queries
