#pragma once
// One report as the windows use it: load a template file, hand it the named data sets and
// variables, prepare it, then preview, print, save as PDF or Excel, set up the page or open the
// designer. Every window and dialog it opens goes through the dialog service.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplate.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace db {
class DataSet;
}

namespace report {

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Raises sys::Error for a missing or faulty template; the report then has none.
    void loadFromFile(const QString& path);
    void setTemplate(const ReportTemplate& t, const QString& fileName = QString());
    bool hasTemplate() const { return m_loaded; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    QString fileName() const { return m_fileName; }

    // The data sets the template names; the report reads them without moving their cursors.
    void setDataSet(const QString& name, db::DataSet* dataSet);
    void clearDataSets() { m_dataSets.clear(); }
    // Named values: firm title, operator, print time, texts of the caller.
    void setVariable(const QString& name, const QVariant& value);

    // Prepares the pages. Raises sys::Error for faults of the template or its data; returns
    // false when there is no template.
    bool prepareReport();
    const PreparedReport& prepared() const { return m_prepared; }

    // The preview window, modal; prepares first when not prepared yet.
    void showPreparedReport(QWidget* parent = nullptr);
    // The print dialog (unless showDialog is false) and the pages to the chosen printer; the
    // dialog starts on the program's printer (ProgramPrinter.h). Returns false when the user
    // cancelled.
    bool printPreparedReport(QWidget* parent = nullptr, bool showDialog = true);
    // The page set-up dialog; an accepted change is kept in the template and the report is
    // prepared again when it was prepared. Returns whether it was accepted.
    bool pageSetup(QWidget* parent = nullptr);
    // The designer on the loaded template; returns true when the user saved. A saved template
    // replaces the loaded one.
    bool designReport(QWidget* parent = nullptr);

    void exportPdf(const QString& path) const;
    void exportExcel(const QString& path) const;

    QPrinter& printer();

    // Replaces the engine's preparation of the template (the form report prepares a grid that
    // is too wide as several runs of pages).
    void setPreparer(std::function<PreparedReport(const ReportTemplate&)> preparer) { m_preparer = std::move(preparer); }

private:
    std::function<PreparedReport(const ReportTemplate&)> m_preparer;
    ReportTemplate m_template;
    QString m_fileName;
    bool m_loaded = false;
    NamedDataSets m_dataSets;
    NamedValues m_variables;
    PreparedReport m_prepared;
    bool m_isPrepared = false;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace report
