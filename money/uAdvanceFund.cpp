/*
 * Turns the money bill window into one that only redistributes a stored bill's amount. BtAddClick
 * lets the user find the bill, loads its rows from AdvanceSettlement into the inherited grid and
 * enters edit state. The inherited save then runs with CheckBeforeSave and WriteMaster replaced,
 * so only the grid rows reach the store.
 */
#include "money/uAdvanceFund.h"

#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "money/AdvanceSettlement.h"
#include "money/FundChecks.h"
#include "money/uFindFundBill.h"
#include "platform/db/Connection.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace money {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TMDIAdvanceFund::TMDIAdvanceFund(const FundKind& kind, const QString& moneyModule, QWidget* parent)
    : TMDIBaseFund(kind, parent), m_moneyModule(moneyModule)
{
    // The bill's header is the receipt's (payment's) as stored: only the allocation changes here.
    for (QLineEdit* e : {EditPay, EditOriginal, EditRemarks, EditAccount, (QLineEdit*)EditClerk, EditDept})
        e->setReadOnly(true);
    // These pick the department, the account and the clerk, which would get round the read-only
    // boxes.
    for (QToolButton* b : {SpeedButton2, SpeedButton3, SpeedButton4}) b->setEnabled(false);
    LbNote->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{BtEdit, BtClose, BtDelete, BtPrior, BtNext, BtFind, BtCopy,
                                                      Lbstate, LbCheck})
        w->hide();
    BtSelectBill->show();
    // The base constructor already connected this button to BtSelectBillClick; without the
    // disconnect one click would run both handlers.
    QObject::disconnect(BtSelectBill, &QPushButton::clicked, this, nullptr);
    ui::onEvent(BtSelectBill, &QPushButton::clicked, this, &TMDIAdvanceFund::ResettleClick);
}

void TMDIAdvanceFund::SetupForm()
{
    // With the add right the base ends by calling the virtual BtAddClick, so the finder may
    // already have run when the next lines are reached.
    TMDIBaseFund::SetupForm();
    // Also after a bill was chosen at opening: the date serves only the checks of the save.
    DateTime->setDate(core::Session().BusinessDate);
    ReportFile = Kind.MasterTable + QStringLiteral(".rmf");
    ReportClass = Kind.MasterTable;
    BtPrint->setEnabled(false);
}

void TMDIAdvanceFund::SetBrowseControls()
{
    TMDIBaseFund::SetBrowseControls();
    // The counterpart stays open in browse state, because picking one there lists its open bills
    // through LoadOpenBills.
    EditClient->setEnabled(true);
    SpeedButton1->setEnabled(true);
}

void TMDIAdvanceFund::LoadOpenBills()
{
    business().execute(QStringLiteral("DELETE FROM TmpFund"));
    // The empty number means that no particular bill is being settled; the counterpart's code is
    // taken from Hint.
    SetGridRows(AdvanceSettlement::OpenRows(business(), Kind, QString(), EditClient->Hint));
}

void TMDIAdvanceFund::BtAddClick()
{
    if (!core::CheckRight(m_moneyModule, QStringLiteral("REdit"), true)) return;
    TFrmFindFundBill finder(this);
    finder.MasterTable = MasterTable;
    finder.AdvanceMode = 1;
    if (ui::DialogService::exec(&finder) != QDialog::Accepted || finder.FoundBillNo.isEmpty()) {
        // A cancelled finder ends in the closed state instead of leaving a half-started choice.
        BtCloseClick();
        return;
    }
    const QString number = finder.FoundBillNo;
    OpenFoundList(finder.WhereText, number);
    ShowMaster();
    CurBillNo = number;
    // ShowMaster has just filled the grid with the stored lines alone; this replaces them with the
    // list that also holds the other open bills.
    SetGridRows(AdvanceSettlement::Rows(business(), Kind, number,
                                        AdoqBillMast.fieldByName(Kind.PartnerColumn).asString()));
    // A refused edit leaves the bill shown with what was loaded, read-only.
    ui::runHandler([this] { BtEditClick(); });
}

void TMDIAdvanceFund::BtEditClick()
{
    const QString number = EditNo->text();
    if (!bills::BillStore::IsUnsavedNumber(number)) {
        // The refusal is checked before the state changes, so an abort here leaves the window in
        // browse state.
        const FundRefusal r = FundBillStore::SettleTypeRefusal(business(), Kind, number);
        if (r.refused()) {
            core::ShowMessage(r.Text);
            sys::Abort();
        }
    }
    // Deliberately calls past TMDIBaseFund::BtEditClick, whose EditTypeRefusal check is replaced
    // by the SettleTypeRefusal one above.
    framework::TMDIBase::BtEditClick();
    EditPay->setEnabled(false);
    EditClient->setEnabled(false);
    SpeedButton1->setEnabled(false);
    BtAdd->setEnabled(false);
    BtSave->setEnabled(true);
    BtPrint->setEnabled(false);
}

void TMDIAdvanceFund::ResettleClick()
{
    const QString number = EditNo->text();
    // For a stored bill the grid is reloaded before the edit starts; without one the click only
    // tries to enter edit state.
    if (!bills::BillStore::IsUnsavedNumber(number) && AdoqBillMast.isActive() && !AdoqBillMast.isEmpty())
        SetGridRows(AdvanceSettlement::OpenRows(business(), Kind, number,
                                                AdoqBillMast.fieldByName(Kind.PartnerColumn).asString()));
    BtEditClick();
}

bool TMDIAdvanceFund::CheckBeforeSave()
{
    FundCheckInput in;
    in.Dates = DateTime->date();
    in.Partner = EditClient->text();
    // An empty amount is checked as zero.
    in.AmountText = EditPay->text().trimmed().isEmpty() ? QStringLiteral("0") : EditPay->text();
    in.AccountNo = EditAccount->text();
    in.Allocated = FundAllocation::SumThisPay(GridRows());
    return CheckAdvanceSettlement(Kind, in, [this](const QString& text) {
        return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                             this) == QMessageBox::Yes;
    });
}

bool TMDIAdvanceFund::WriteMaster(const FundHeader&)
{
    // The header is ignored: what the boxes show is never written back, only the rows of the grid.
    return store().SaveAllocation(EditNo->text(), GridRows()) == FundBillStore::Result::Done;
}

void TMDIAdvanceFund::BtSaveClick()
{
    TMDIBaseFund::BtSaveClick();
    // BtEditClick switched the add button off; it returns once the window is in browse state. A
    // refused save aborts in the base and does not get here.
    if (State == 0) BtAdd->setEnabled(true);
}

} // namespace money
