#pragma once
// The base of the query and statistics windows: a read-only result grid built from the module's
// layout with sum footers (amounts, quantities and prices with the account set's decimals, in the
// cells, the footers, the print and the export alike), the period in the caption label,
// title-click sorting, printing of the grid with a page header and footer, Excel export, layout
// saving and the usage-log rows. The window's condition arrives from a condition dialog as a
// db::Condition (values bound).

#include "core/uBaseD.h"
#include "platform/db/Condition.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <memory>

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace qv {
class TDBGridEh;
class TQvColumn;
} // namespace qv
namespace report {
class FormReport;
}

namespace framework {

class TMDIBaseQuery : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TMDIBaseQuery(QWidget* parent = nullptr);
    ~TMDIBaseQuery() override;

    QString ModuleCode;
    QString ModuleName;
    QString QueryTitle;
    QString TableCode;
    db::WhereText WhereText;
    QString DateCaption;
    QString CaptionText;
    QString SortField;
    // Columns summed in the footer besides the common ones (a window's own sums).
    QStringList MoreSummedColumns;

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    // Runs the result query: sql (with a "where" of its own or not) followed by the window's
    // condition and the tail (order by ...).
    void RunQuery(const QString& sql, const QString& tail = QString(), bool andToExisting = false);
    // The grid's columns, their figures' decimals and footers from the layout, as at set-up.
    void BuildColumns();

    // The re-query's rights test. The window keeps its condition and captions: a descendant
    // replaces them only when its dialog is confirmed, so that drill-downs, prints and switches
    // after a cancelled dialog still run on the condition the window shows.
    virtual void BtFindClick();
    void BtClearClick();
    void BtPrintClick();
    virtual void N1Click();
    void N4Click();
    void NPageSetClick();
    void NSJClick();
    void N7Click();
    // "导出Excel": the grid as shown into a workbook (right RPrint).
    void BtExcelClick();
    // The calculator button of the descendants (hint "计算器"): the desktop calculator named by
    // the installation setting Calculator of section Tools in "ConSQL.ini" (else the first of the
    // usual desktop calculators that is installed), brought forward while the one started runs.
    void CaculateClick();
    void BtInterfaceClick();
    void N2Click();
    void N3Click();
    void DBGridEh1TitleClick(qv::TQvColumn* column);
    void BtHelpClick();
    void BtExitClick();

    QWidget* Panel1;
    QLabel* LbCaption;
    QToolBar* ToolBar1;
    QAction* BtExit;
    QAction* BtFind;
    QToolButton* BtPrint;
    QMenu* PopupMenu2;
    QAction* N1;
    QAction* N4;
    QAction* NPageSet;
    QAction* NSJ;
    QAction* N7;
    QToolButton* BtInterface;
    QMenu* PopupMenu1;
    QAction* N2;
    QAction* N3;
    QAction* BtHelp;
    qv::TDBGridEh* DBGridEh1;
    QWidget* Panel2;
    db::Query ADOQueryBill;
    db::DataSource DataSource1;
    std::unique_ptr<report::FormReport> RMFormReport1;

protected:
    void FormClose() override;
    void RequireRight(const char* right);

private:
    void PrepareFormReport();
};

} // namespace framework
