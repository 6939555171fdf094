#pragma once
// The form report of a grid: prints what a grid shows (its visible columns with their titles,
// widths and alignment, its rows as displayed, its footer rows) under caller-given header lines
// and above a caller-given footer, on pages of the chosen size. A grid wider than the page is
// scaled down to the page width, or split into runs of pages that each hold the columns that fit.

#include "platform/office/GridSnapshot.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QList>
#include <QString>
#include <memory>

namespace report {

struct FormReportLine {
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class FormReport {
public:
    enum class FitWidth { Scale, Split };

    FormReport();
    ~FormReport();
    FormReport(const FormReport&) = delete;
    FormReport& operator=(const FormReport&) = delete;

    QList<FormReportLine> headerLines; // on every page, above the column titles
    QList<FormReportLine> footerLines; // at the foot of every page
    FitWidth fitWidth = FitWidth::Scale;
    bool stretch = false;   // widen the columns to the page width when the grid is narrower
    bool gridLines = true;
    bool wordWrap = true;   // long cell texts wrap and their row grows

    // The page; kept between calls, so a page set-up holds for the next print.
    PageSettings& page();

    void setGrid(const office::GridSnapshot& grid);
    // The template of the columns first..last (all when last is -1), scaled as the fit says.
    ReportTemplate buildTemplate(int first = 0, int last = -1) const;
    PreparedReport prepare() const;

    // The report's windows, as the grid's print menu uses them.
    void preview(QWidget* parent = nullptr);
    bool print(QWidget* parent = nullptr, bool showDialog = true);
    bool pageSetup(QWidget* parent = nullptr);
    void design(QWidget* parent = nullptr);

    // Column runs that fit the printable width (one run when scaling).
    QList<std::pair<int, int>> columnRuns() const;

    Report& report() { return m_report; }

private:
    void refresh();
    double columnWidthMm(int column) const;

    office::GridSnapshot m_grid;
    PageSettings m_page;
    std::unique_ptr<db::DataSet> m_rows;
    Report m_report;
};

} // namespace report
