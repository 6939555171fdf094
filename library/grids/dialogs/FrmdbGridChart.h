#pragma once
// The chart dialog "图形分析表": the data grid's own records drawn as a pie, bar or line chart.
// Way one plots one or more numeric columns against a label column, record by record; way two
// compares several numeric columns with one value each (the last row, the current row or the
// column's total). The chart can be printed on the program's printer.
//
// What it keeps true: a chart type other than "柱形", "线形" and "饼形" draws nothing; a total is
// summed as currency (four decimals, exact), so 1.5 and 2.25 give 3.75.

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QPushButton;
class QStackedWidget;

class QChart;
class QChartView;

namespace qv
{

class TQvDBGrid;
class TQvListBox;

class TFrmdbGridChart : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmdbGridChart(QWidget* parent = nullptr);

    TQvDBGrid* Grid = nullptr;

    // The two pages: "Setting" and "Result".
    QStackedWidget* Notebook1;
    QWidget* PageSetting;
    QWidget* PageResult;
    TQvListBox* lbx1X;
    TQvListBox* lbx1Y;
    QComboBox* cbxGType1;
    QPushButton* BtnOK1;
    TQvListBox* lbxCurr;
    QComboBox* cbxGType;
    QComboBox* cbxData;
    QPushButton* BtnOK2;
    QPushButton* BtnCancel;
    QPushButton* BtnPrint;
    QPushButton* BtnPrior;
    QChartView* dbchart;

    // One drawn series: its title, and a label and value per point.
    struct Series {
        QString title;
        QStringList labels;
        QList<double> values;
    };
    const QList<Series>& Plotted() const { return m_plotted; }
    // The chart type the plotted series are drawn as ("柱形", "线形", "饼形").
    const QString& PlottedType() const { return m_type; }

    void FormShow();
    void BtnOK1Click();
    void BtnOK2Click();
    void BtnPriorClick();
    void BtnPrintClick();
    void BtnCancelClick();
    // A column's value for way two by the data choice of cbxData.
    double ColumnValue(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static bool KnownType(const QString& type);
    void ShowResult(const QString& type, const QList<Series>& series);
    void Redraw();

    QList<Series> m_plotted;
    QString m_type;
};

// Shows the chart dialog for the grid.
void ShowGridChart(TQvDBGrid* grid);

} // namespace qv
