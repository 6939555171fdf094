/*
 * Draws a bar, line or pie chart from a grid's numeric columns, on a dialog with a settings page
 * and a result page. FormShow fills the lists with column captions, and the two OK handlers look
 * the columns up again by caption. BtnOK1Click makes one series per ticked column with a value for
 * each row; BtnOK2Click makes a single series with one value per ticked column. Both leave their
 * result in m_plotted and m_type, which Redraw turns into chart objects, so these must be set
 * before it is called.
 */
#include "library/grids/dialogs/FrmdbGridChart.h"

#include "library/controls/ImageList.h"
#include "library/controls/QvListBox.h"
#include "library/dialogs/FrmBase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStackedWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

namespace qv
{

namespace
{

const QString Bar = QStringLiteral("柱形");
const QString Line = QStringLiteral("线形");
const QString Pie = QStringLiteral("饼形");

QComboBox* typeCombo(QWidget* parent, const QString& text)
{
    auto* combo = new QComboBox(parent);
    // Editable, so the text can be something other than the three names; that is why KnownType is
    // asked before drawing.
    combo->setEditable(true);
    combo->addItems({Bar, Line, Pie});
    combo->setCurrentText(text);
    return combo;
}

// A value as the chart takes it: currency, four decimals, counted in ten-thousandths.
qint64 currencyUnits(const QVariant& value)
{
    // Null counts as 0 and the rest is rounded to four decimals: 1.23456 becomes 12346 units,
    // which is 1.2346 after dividing by 10000.
    return value.isNull() ? 0 : qint64(std::llround(value.toDouble() * 10000.0));
}

QString number(double v)
{
    // Trailing zeros go, and the point with them when nothing follows it: "12.5000" gives "12.5"
    // and "100.0000" gives "100".
    return QString::number(v, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

void showInfo(const QString& text)
{
    ShowInfoBox(TDefaultIcons::icInformation, QStringLiteral("提示"), text);
}

} // namespace

TFrmdbGridChart::TFrmdbGridChart(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmdbGridChart"));
    setWindowTitle(QStringLiteral("图形分析表"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(760, 480);
    Notebook1 = new QStackedWidget(this);
    PageSetting = new QWidget(Notebook1);
    PageResult = new QWidget(Notebook1);
    Notebook1->addWidget(PageSetting);
    Notebook1->addWidget(PageResult);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Notebook1);

    // "Setting": way one on the left, way two on the right.
    auto* one = new QGroupBox(QStringLiteral("方式一 "), PageSetting);
    lbx1X = new TQvListBox(one);
    lbx1X->setObjectName(QStringLiteral("lbx1X"));
    lbx1X->setSelectionMode(QAbstractItemView::SingleSelection);
    lbx1Y = new TQvListBox(one);
    lbx1Y->setObjectName(QStringLiteral("lbx1Y"));
    lbx1Y->SetListBoxStyle(lbsCheckBox);
    cbxGType1 = typeCombo(one, Bar);
    BtnOK1 = new QPushButton(QStringLiteral("确定"), one);
    auto* g1 = new QGridLayout(one);
    g1->addWidget(new QLabel(QStringLiteral("X坐标"), one), 0, 0);
    g1->addWidget(new QLabel(QStringLiteral("Y坐标"), one), 0, 1);
    g1->addWidget(lbx1X, 1, 0);
    g1->addWidget(lbx1Y, 1, 1);
    g1->addWidget(cbxGType1, 2, 0);
    g1->addWidget(BtnOK1, 2, 1);

    auto* two = new QGroupBox(QStringLiteral("方式二"), PageSetting);
    lbxCurr = new TQvListBox(two);
    lbxCurr->setObjectName(QStringLiteral("lbxCurr"));
    lbxCurr->SetListBoxStyle(lbsCheckBox);
    lbxCurr->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cbxGType = typeCombo(two, Pie);
    cbxData = new QComboBox(two);
    cbxData->setEditable(true);
    cbxData->addItems({QStringLiteral("最后一行"), QStringLiteral("当前行"), QStringLiteral("合计")});
    cbxData->setCurrentText(QStringLiteral("最后一行"));
    BtnOK2 = new QPushButton(QStringLiteral("确定"), two);
    auto* g2 = new QGridLayout(two);
    g2->addWidget(new QLabel(QStringLiteral("当前比较字段"), two), 0, 0, 1, 2);
    g2->addWidget(lbxCurr, 1, 0, 1, 2);
    g2->addWidget(cbxGType, 2, 0);
    g2->addWidget(cbxData, 2, 1);
    g2->addWidget(BtnOK2, 3, 1);
    auto* setting = new QHBoxLayout(PageSetting);
    setting->addWidget(one, 1);
    setting->addWidget(two, 1);

    // "Result": the buttons above the chart.
    BtnCancel = new QPushButton(QStringLiteral("取消退出"), PageResult);
    BtnPrint = new QPushButton(QStringLiteral("打印"), PageResult);
    BtnPrior = new QPushButton(QStringLiteral("上一页"), PageResult);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("图形分析"));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(true);
    dbchart = new QChartView(chart, PageResult);
    dbchart->setObjectName(QStringLiteral("dbchart"));
    dbchart->setRenderHint(QPainter::Antialiasing);
    dbchart->setRubberBand(QChartView::NoRubberBand);
    dbchart->setInteractive(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(BtnCancel);
    bar->addWidget(BtnPrint);
    bar->addWidget(BtnPrior);
    bar->addStretch(1);
    auto* result = new QVBoxLayout(PageResult);
    result->addLayout(bar);
    result->addWidget(dbchart, 1);

    ui::onEvent(BtnOK1, &QPushButton::clicked, this, &TFrmdbGridChart::BtnOK1Click);
    ui::onEvent(BtnOK2, &QPushButton::clicked, this, &TFrmdbGridChart::BtnOK2Click);
    ui::onEvent(BtnPrior, &QPushButton::clicked, this, &TFrmdbGridChart::BtnPriorClick);
    ui::onEvent(BtnPrint, &QPushButton::clicked, this, &TFrmdbGridChart::BtnPrintClick);
    ui::onEvent(BtnCancel, &QPushButton::clicked, this, &TFrmdbGridChart::BtnCancelClick);
}

void TFrmdbGridChart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window;
    // filling the lists then would throw away the user's ticks and go back to the first page.
    if (!event->spontaneous()) ui::runHandler([this] { FormShow(); });
}

void TFrmdbGridChart::FormShow()
{
    lbx1X->clear();
    lbx1Y->clear();
    lbxCurr->clear();
    if (Grid) {
        TQvDBGridColumns* columns = Grid->Columns();
        for (int i = 0; i < columns->Count(); ++i) {
            TQvColumn* c = columns->GetColumn(i);
            if (!c->Visible()) continue;
            const QString caption = c->Title()->GetCaption();
            lbx1X->addItem(caption);
            // X takes any visible column, but the value lists take only numeric fields, since
            // their values are converted to numbers; a column without a field is left out of them.
            if (db::Field* f = c->Field(); f && f->isNumeric()) {
                lbx1Y->addItem(caption);
                lbxCurr->addItem(caption);
            }
        }
    }
    Notebook1->setCurrentWidget(PageSetting);
}

bool TFrmdbGridChart::KnownType(const QString& type)
{
    return type == Bar || type == Line || type == Pie;
}

void TFrmdbGridChart::BtnOK1Click()
{
    const QList<QListWidgetItem*> x = lbx1X->selectedItems();
    if (x.isEmpty()) return showInfo(QStringLiteral("请设置X坐标字段"));
    Notebook1->setCurrentWidget(PageResult);
    const QString type = cbxGType1->currentText();
    // Cleared before the loop, so that an unknown chart type or no ticked column ends in an empty
    // chart instead of the previous one.
    m_plotted.clear();
    m_type = type;
    db::DataSet* ds = Grid ? Grid->DataSet() : nullptr;
    TQvColumn* labelColumn = FindColumnByTitle(Grid, x.first()->text());
    db::Field* labelField = labelColumn ? labelColumn->Field() : nullptr;
    for (int i = 0; i < lbx1Y->count(); ++i) {
        if (!lbx1Y->GetChecked(i)) continue;
        TQvColumn* column = FindColumnByTitle(Grid, lbx1Y->item(i)->text());
        if (!column) continue;
        // Checked inside the loop, so an unknown type blanks the chart without a message, while
        // having no usable Y column reaches the message at the end.
        if (!KnownType(type)) {
            Redraw();
            return;
        }
        Series s;
        s.title = lbx1Y->item(i)->text();
        db::Field* f = column->Field();
        for (int row = 0; ds && f && row < ds->rowCount(); ++row) {
            s.values.append(currencyUnits(ds->rowValue(row, f->index())) / 10000.0);
            // One label is added per value, an empty one when the X column has no field, so both
            // lists keep the same length and index.
            s.labels.append(labelField ? labelField->formatValue(ds->rowValue(row, labelField->index()),
                                                                 labelField->displayFormat())
                                       : QString());
        }
        m_plotted.append(s);
    }
    Redraw();
    if (m_plotted.isEmpty()) showInfo(QStringLiteral("请设置Y坐标字段"));
}

// Returns the one number that stands for a column in way two, chosen by the text of cbxData; a
// missing column, a closed data set or an unknown text gives 0.
double TFrmdbGridChart::ColumnValue(const QString& caption)
{
    TQvColumn* column = FindColumnByTitle(Grid, caption);
    db::Field* f = column ? column->Field() : nullptr;
    db::DataSet* ds = Grid ? Grid->DataSet() : nullptr;
    if (!f || !ds || !ds->isActive()) return 0;
    ds->disableControls();
    // The destructor turns the controls on again on every way out, including an exception while
    // the rows are walked.
    struct Enable {
        db::DataSet* ds;
        ~Enable() { ds->enableControls(); }
    } enable{ds};
    const QString data = cbxData->currentText();
    if (data == QStringLiteral("最后一行")) {
        ds->last();
        return currencyUnits(f->value()) / 10000.0;
    }
    if (data == QStringLiteral("当前行")) return currencyUnits(f->value()) / 10000.0;
    if (data == QStringLiteral("合计")) {
        // The sum runs in whole units, so binary fractions do not pile up: 0.1 and 0.2 add as 1000
        // + 2000 = 3000, which is 0.3.
        qint64 sum = 0;
        for (ds->first(); !ds->eof(); ds->next())
            sum += currencyUnits(f->value());
        return sum / 10000.0;
    }
    return 0;
}

void TFrmdbGridChart::BtnOK2Click()
{
    const QString type = cbxGType->currentText();
    // An unknown type returns before the page changes, so the last chart stays as it was.
    if (!KnownType(type)) return;
    if (lbxCurr->selectedItems().isEmpty()) return showInfo(QStringLiteral("请选择比较字段"));
    // The columns become the points of one series: the caption is the label and ColumnValue gives
    // the number. The title stays empty, and Redraw puts a general name in its place for bars and
    // lines.
    Series s;
    for (int i = 0; i < lbxCurr->count(); ++i) {
        if (!lbxCurr->GetChecked(i)) continue;
        const QString caption = lbxCurr->item(i)->text();
        if (!FindColumnByTitle(Grid, caption)) continue;
        s.labels.append(caption);
        s.values.append(ColumnValue(caption));
    }
    Notebook1->setCurrentWidget(PageResult);
    m_plotted = {s};
    m_type = type;
    Redraw();
}

void TFrmdbGridChart::Redraw()
{
    QChart* chart = dbchart->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    // The old series and axes are gone by now, so this return leaves a blank chart; it also
    // guarantees that m_plotted.first() exists below.
    if (m_plotted.isEmpty() || !KnownType(m_type)) return;
    if (m_type == Pie) {
        // Several pies stand side by side.
        const int n = int(m_plotted.size());
        for (int k = 0; k < n; ++k) {
            auto* pie = new QPieSeries;
            pie->setName(m_plotted[k].title);
            // Each pie is centred in its own share of the width: two pies sit at 0.25 and 0.75
            // with size 0.45, a single one at 0.5 with the upper limit 0.7.
            pie->setHorizontalPosition((k + 0.5) / n);
            pie->setPieSize(std::min(0.7, 0.9 / n));
            double total = 0;
            for (double v : m_plotted[k].values)
                total += v;
            for (qsizetype i = 0; i < m_plotted[k].values.size(); ++i) {
                const double v = m_plotted[k].values[i];
                // A total of 0 gives no percentage, which avoids dividing by zero. A value of 25
                // in a total of 200, labelled A, reads "A 25 12.5%".
                const QString percent = total != 0 ? QString::number(v * 100.0 / total, 'f', 1) + u'%' : QString();
                pie->append(m_plotted[k].labels.value(i) + u' ' + number(v) + u' ' + percent, v);
            }
            chart->addSeries(pie);
        }
        return;
    }
    if (m_type == Bar) {
        auto* bars = new QBarSeries;
        for (const Series& s : m_plotted) {
            auto* set = new QBarSet(s.title.isEmpty() ? QStringLiteral("图形分析") : s.title);
            set->setLabelColor(Qt::black);
            for (double v : s.values)
                *set << v;
            bars->append(set);
        }
        bars->setLabelsVisible(true);
        bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        bars->setLabelsPrecision(10);
        chart->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        // The first series' labels serve for all: way one reads the same rows and X column for its
        // series, and way two has just one.
        categories->append(m_plotted.first().labels);
        chart->addAxis(categories, Qt::AlignBottom);
        bars->attachAxis(categories);
        auto* values = new QValueAxis;
        chart->addAxis(values, Qt::AlignLeft);
        bars->attachAxis(values);
        // Room above the highest bar for its value.
        double low = 0, high = 0;
        for (const Series& s : m_plotted)
            for (double v : s.values) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        // Both low and high start at 0, so zero is always in range, and they are equal only when
        // no value differs from 0. Values 20 to 100 give 0 to 115, -20 to 100 give -23 to 115, and
        // all zeros give 0 to 1 instead of an empty range.
        values->setRange(low * 1.15, high == low ? low + 1 : high * 1.15);
    } else {
        auto* categories = new QBarCategoryAxis;
        categories->append(m_plotted.first().labels);
        auto* values = new QValueAxis;
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        double low = 0, high = 0;
        for (const Series& s : m_plotted) {
            auto* line = new QLineSeries;
            line->setName(s.title.isEmpty() ? QStringLiteral("图形分析") : s.title);
            for (qsizetype i = 0; i < s.values.size(); ++i) {
                // The row index serves as x because a category axis places its categories at 0, 1,
                // 2 and so on, so each point stands over its own label.
                line->append(double(i), s.values[i]);
                low = std::min(low, s.values[i]);
                high = std::max(high, s.values[i]);
            }
            line->setPointLabelsVisible(true);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            chart->addSeries(line);
            line->attachAxis(categories);
            line->attachAxis(values);
        }
        values->setRange(low, high == low ? low + 1 : high);
    }
    // No axes: the values stand on the bars and points; only the labels stay under them, as
    // the marks of the points would name them.
    for (QAbstractAxis* axis : chart->axes()) {
        if (qobject_cast<QBarCategoryAxis*>(axis)) {
            axis->setLineVisible(false);
            axis->setGridLineVisible(false);
            // Many labels stand slanted rather than cut short.
            if (m_plotted.first().labels.size() > 4) axis->setLabelsAngle(-30);
        } else {
            // Hiding the value axis only stops it being drawn; its range still scales the chart.
            axis->setVisible(false);
        }
    }
}

void TFrmdbGridChart::BtnPriorClick()
{
    // The lists are not filled again, so the ticks and choices are still there for another chart.
    Notebook1->setCurrentWidget(PageSetting);
}

void TFrmdbGridChart::BtnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    report::ApplyProgramPrinter(printer);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    // A false result from begin() means the printer cannot be opened; nothing may be drawn then,
    // so the user gets a message instead.
    if (!painter.begin(&printer)) {
        ShowInfoBox(TDefaultIcons::icError, QStringLiteral("提示"), QStringLiteral("无法打印：打印机不可用。"));
        return;
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // The view is scaled to fit the page without distortion, which may leave part of the page
    // empty.
    dbchart->render(&painter, QRectF(0, 0, page.width(), page.height()), dbchart->viewport()->rect(),
                    Qt::KeepAspectRatio);
    painter.end();
}

void TFrmdbGridChart::BtnCancelClick()
{
    reject();
}

void ShowGridChart(TQvDBGrid* grid)
{
    auto* dialog = new TFrmdbGridChart(grid ? grid->window() : QApplication::activeWindow());
    dialog->Grid = grid;
    ExecAndFree(dialog);
}

} // namespace qv
