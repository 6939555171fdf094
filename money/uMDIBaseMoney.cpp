/*
 * Gives the money bill windows their common frame and switches it between states. The constructor
 * builds the number field and the header panel and wires the report menu; a derived window then
 * calls ResolveTables and fills in the report names. SetBrowseControls locks and empties the
 * window, while LockSavedBill locks it with the bill still shown.
 */
#include "money/uMDIBaseMoney.h"

#include "bills/base/BillPrint.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "framework/layouts/ModuleMetadata.h"
#include "library/grids/DBGridEh.h"
#include "money/MoneyWindows.h"
#include "platform/report/Report.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace money {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TMDIBaseMoney::TMDIBaseMoney(const QString& numberLabel, QWidget* parent)
    : TMDIBase(parent), AdoqBillMast(&business()), ADOqPrint(&business()), ADOqPrintDlt(&business()),
      ADOqTemp(&business()), RMReport1(std::make_unique<report::Report>())
{
    EditNo = new QLineEdit(Panel1);
    EditNo->setReadOnly(true);
    EditNo->setFixedWidth(120);
    TitleRow()->addWidget(new QLabel(numberLabel, Panel1));
    TitleRow()->addWidget(EditNo);

    Panel2 = WhitePanel(Panel1);
    HeaderLayout()->addWidget(Panel2);

    AdoqBillMast.setBatchMode(true);
    BtPrint->setMenu(PopupMenu2);
    BtPrint->setPopupMode(QToolButton::MenuButtonPopup);
    // The two report entries are found by position: the first action of PopupMenu2 must be the
    // preview and the second the design, or the handlers are swapped.
    const QList<QAction*> reportItems = PopupMenu2->actions();
    ui::onEvent(reportItems.value(0), &QAction::triggered, this, &TMDIBaseMoney::N4Click);
    ui::onEvent(reportItems.value(1), &QAction::triggered, this, &TMDIBaseMoney::N5Click);
}

// Defined here, where Report and TVLExportStock are complete types; the header only declares them,
// and unique_ptr cannot delete an incomplete type.
TMDIBaseMoney::~TMDIBaseMoney() = default;

void TMDIBaseMoney::FormShow()
{
    // Set up once: showing the window again must not start a new bill over the entries.
    if (m_shown) return;
    // Set before the base runs, so a show raised from inside it returns at once.
    m_shown = true;
    TMDIBase::FormShow();
}

void TMDIBaseMoney::ResolveTables(const QString& master, const QString& detail)
{
    db::Connection& c = business();
    // ModuleCode must be set by now, since both lookups depend on it. Master and detail fall back
    // separately, so a module may name just one of them.
    const QString moduleMaster = framework::ModuleTableCode(c, ModuleCode, true);
    const QString moduleDetail = framework::ModuleTableCode(c, ModuleCode, false);
    MasterTable = moduleMaster.isEmpty() ? master : moduleMaster;
    DetailTable = moduleDetail.isEmpty() ? detail : moduleDetail;
    // Asked for the table just resolved, so it has to follow the choice of MasterTable.
    KeyColumn = framework::KeyColumn(c, MasterTable);
    if (KeyColumn.isEmpty()) KeyColumn = QStringLiteral("FundBillNo");
}

void TMDIBaseMoney::SetBrowseControls()
{
    TMDIBase::SetBrowseControls();
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
    BtPrint->setEnabled(false);
    clearHeader();
}

void TMDIBaseMoney::LockSavedBill()
{
    // Unlike SetBrowseControls this does not call clearHeader, so the saved bill stays readable
    // while its fields are locked.
    BtSave->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BtPrint, BtPrior, BtNext, BtFind, BtEdit, BtDelete})
        w->setEnabled(true);
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
}

void TMDIBaseMoney::BtPrintClick()
{
    TMDIBase::BtPrintClick();
    bills::RunReportManager(this, ReportClass, ModuleCode, ADOqPrint, ADOqPrintDlt);
}

void TMDIBaseMoney::N4Click()
{
    bills::PreviewReportFile(*RMReport1, this, ReportFile, ADOqPrint, ADOqPrintDlt, ADOqTemp);
}

void TMDIBaseMoney::N5Click()
{
    bills::DesignReportFile(*RMReport1, this, ReportFile);
}

} // namespace money
