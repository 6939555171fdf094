#pragma once
// The report-format manager ("报表打印"): the modal dialog that prints a bill. It lists the print
// formats of the bill's class, previews or prints the bill with the chosen format, and after
// "编辑" lets the user add, rename, delete and design formats, restore one to the class's default
// template, and export or import a template file.
//
// What it keeps true:
// - Editing the formats needs the print right on the calling window's module; deleting a format
//   needs its delete right, restoring and exporting the backup right, importing the restore
//   right. A refusal shows the right's message and changes nothing.
// - The bill's data reach the templates as the data sets "RPrintmst" (header), "Rprintdlt"
//   (lines, the main data set) and "RTitle" (the account settings row), and a bill with a second
//   list of lines hands it under its own name (MoreSql) to every preview, print and design.

#include "bills/reports/PrintQuery.h"
#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace qv {
class TDBGridEh;
}
namespace report {
class Report;
}

namespace bills {

class ReportFormats;

class TFrmReport : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmReport(QWidget* parent = nullptr);
    ~TFrmReport() override;

    QString ReportClass;
    PrintQuery MasterSql;
    PrintQuery LineSql;
    // Further data sets of the bill, each under the name its templates use.
    QList<QPair<QString, PrintQuery>> MoreSql;
    // The calling window's module: whose rights the editing commands ask.
    QString ModuleCode;

    void SetupForm() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    void BtPreviewClick();
    void BtPrintClick();
    void BtmodiClick();
    void BtAddClick();
    void BtEditClick();
    void BtSaveClick();
    void BtDeleteClick();
    void BtReportModiClick();
    void BtRepairClick();
    void BtBackupClick();
    void BtRestoreClick();
    void BtExitClick();

    // Loads the current format's template and prepares it over the bill; false when nothing
    // could be prepared.
    bool PrepareCurrent();
    report::Report& Report() { return *RMReport1; }
    QString ReportFolder() const;

    QPushButton* BtAdd;
    QPushButton* BtEdit;
    QPushButton* BtDelete;
    QPushButton* BtSave;
    QPushButton* BtReportModi;
    QPushButton* BtPreview;
    QPushButton* BtPrint;
    QPushButton* BtExit;
    QPushButton* Btmodi;
    QPushButton* BtRepair;
    QPushButton* BtBackup;
    QPushButton* BtRestore;
    QWidget* Panel1;
    qv::TDBGridEh* DBGrid;
    db::Query ADOQuery1; // the formats
    db::DataSource DataSource1;
    db::Query RPrintmst;
    db::Query Rprintdlt;
    db::Query RTitle;
    std::unique_ptr<report::Report> RMReport1;
    std::vector<std::unique_ptr<db::Query>> MoreSets; // one per MoreSql entry

protected:
    void FormClose() override;

private:
    // The bill's data sets into the loaded template.
    void handDataSets();
    QString currentCode() const;
    void requireRight(const QString& module, const char* right);
    bool confirm(const QString& text);
    std::unique_ptr<ReportFormats> formats() const;
    void reloadFormats(const QString& keepCode = QString());
};

} // namespace bills
