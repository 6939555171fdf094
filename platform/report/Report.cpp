/*
 * Takes one report from template to pages and hands those pages to the preview, printer or
 * exports. Preparing fills m_prepared from the template, data sets and variables; showing and
 * printing prepare first when m_isPrepared is false, while the exports write m_prepared as it
 * stands. A single QPrinter is kept per report and is set up again before each print or page
 * set-up.
 */
#include "platform/report/Report.h"

#include "platform/report/DesignerDialog.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/report/ReportExcelExport.h"
#include "platform/report/ReportFile.h"
#include "platform/report/ReportPrinter.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

Report::Report() = default;
Report::~Report() = default;

void Report::loadFromFile(const QString& path)
{
    // The old template is given up before loading, so when load() throws, hasTemplate() is false.
    m_loaded = false;
    m_isPrepared = false;
    m_prepared = PreparedReport();
    m_template = ReportFile::load(path);
    m_fileName = path;
    m_loaded = true;
}

void Report::setTemplate(const ReportTemplate& t, const QString& fileName)
{
    m_template = t;
    m_template.sortBands();
    m_fileName = fileName;
    m_loaded = true;
    m_isPrepared = false;
    m_prepared = PreparedReport();
}

void Report::setDataSet(const QString& name, db::DataSet* dataSet)
{
    // Names match without regard to case, and setting a name again replaces its entry. Pages
    // already prepared stay as they are until prepareReport() runs again.
    for (auto& entry : m_dataSets)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = dataSet;
            return;
        }
    m_dataSets.append({name, dataSet});
}

void Report::setVariable(const QString& name, const QVariant& value)
{
    for (auto& entry : m_variables)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    m_variables.append({name, value});
}

bool Report::prepareReport()
{
    // Cleared first, so an exception during preparation leaves the report unprepared.
    m_isPrepared = false;
    if (!m_loaded) return false;
    // A custom preparer receives only the template and must bring its own data.
    m_prepared = m_preparer ? m_preparer(m_template) : ReportEngine::prepare(m_template, m_dataSets, m_variables);
    m_isPrepared = true;
    return true;
}

void Report::showPreparedReport(QWidget* parent)
{
    if (!m_isPrepared && !prepareReport()) return;
    PreviewDialog preview(*this, parent);
    ui::DialogService::exec(&preview);
}

bool Report::printPreparedReport(QWidget* parent, bool showDialog)
{
    if (!m_isPrepared && !prepareReport()) return false;
    QPrinter& p = printer();
    // Applied before each print, so the program's printer overrides what an earlier dialog chose.
    // The page follows, before the dialog shows it.
    ApplyProgramPrinter(p);
    ReportPrinter::applyPage(m_prepared.page, p);
    if (showDialog) {
        QPrintDialog dialog(&p, parent);
        dialog.setWindowTitle(QStringLiteral("打印"));
        dialog.setMinMax(1, qMax(1, m_prepared.pageCount()));
        if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return false;
    }
    ReportPrinter::print(m_prepared, p);
    return true;
}

bool Report::pageSetup(QWidget* parent)
{
    QPrinter& p = printer();
    ApplyProgramPrinter(p);
    ReportPrinter::applyPage(m_template.page, p);
    QPageSetupDialog dialog(&p, parent);
    dialog.setWindowTitle(QStringLiteral("页面设置"));
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return false;
    m_template.page = ReportPrinter::pageFromPrinter(p);
    // The pages were laid out for the old paper and margins.
    if (m_isPrepared) prepareReport();
    return true;
}

bool Report::designReport(QWidget* parent)
{
    DesignerDialog designer(m_template, m_fileName, parent);
    ui::DialogService::exec(&designer);
    // Closing the designer without a save leaves template, file name and prepared pages untouched.
    if (!designer.savedOnce()) return false;
    m_template = designer.reportTemplate();
    m_fileName = designer.fileName();
    m_loaded = true;
    m_isPrepared = false;
    return true;
}

void Report::exportPdf(const QString& path) const
{
    PageRenderer::writePdf(m_prepared, path);
}

void Report::exportExcel(const QString& path) const
{
    ReportExcelExport::write(m_prepared, path);
}

QPrinter& Report::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ApplyProgramPrinter(*m_printer);
    }
    return *m_printer;
}

} // namespace report
