/*
 * Runs the dialog that finds a stored item-line bill and hands its number back. Filter gathers the
 * controls into one OtherFinderInput, and runList turns that into a bound condition and lists the
 * matches. CallerModule and MasterTable, which the opening window sets before it shows the dialog,
 * decide whether the counterpart is a person, a client or a supplier. The bank variant reuses the
 * same path and only changes the table, the caller and the visible fields.
 */
#include "money/other/uFindOtherBill.h"

#include "bills/base/HeaderPickers.h"
#include "bills/base/LinePickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "framework/pickers/uFindCliSup.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace money {

namespace {

// Ignores letter case, so "FrmOtherdecyf" and "FrmOtherDecyf" count as the same module name.
bool isOneOf(const QString& s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (s.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

TFrmFindOtherBill::TFrmFindOtherBill(QWidget* parent) : TFrmFindMoneyBill(QStringLiteral("FindOtherBill"), parent)
{
    setObjectName(QStringLiteral("FrmFindOtherBill"));
    // Only a default: the bill window overwrites it with its own master table before running the
    // dialog.
    MasterTable = QStringLiteral("GoodsFare");
    DBGrid1->setToolTip(QStringLiteral("双击选定单据"));
}

// Decides both how the counterpart filter is searched and which picker SBtObjClick opens, so the
// two stay in step.
bool TFrmFindOtherBill::byPerson() const
{
    return isOneOf(CallerModule, {"FrmOtherBank", "FrmOtherAddzj", "FrmOtherDeczj"}) ||
           isOneOf(MasterTable, {"GoodsBank"});
}

void TFrmFindOtherBill::TakePeriod()
{
    // Copies the picker dates into a condition, so moving the pickers later does not alter what
    // the caller receives.
    DateWhere = OtherFinderPeriod(Date1->date(), Date2->date(), QString());
}

OtherFinderInput TFrmFindOtherBill::Filter() const
{
    OtherFinderInput in;
    in.MasterTable = MasterTable;
    in.Prefix = BillPrefix;
    in.ByPerson = byPerson();
    in.From = Date1->date();
    in.To = Date2->date();
    in.Number = ed_billno->text();
    // Hint carries the picked code and text what the box shows; both are passed on because a typed
    // entry may have no code.
    in.ObjectCode = EditObj->Hint;
    in.ObjectText = EditObj->text();
    in.Department = EditDept->text();
    in.ClerkCode = EditClerk->Hint;
    in.ClerkText = EditClerk->text();
    in.Remarks = EditRem->text();
    return in;
}

void TFrmFindOtherBill::runList()
{
    ADOQuery1.close();
    // The table name is part of the SQL text, so it goes through checkedTable; the filter values
    // travel in the condition.
    ADOQuery1.setSql(OtherFinderSql(core::DMData()->ADOConnection1.checkedTable(MasterTable)),
                     OtherFinderCondition(Filter()), QStringLiteral(" ORDER BY FundBillNo DESC"));
    ADOQuery1.open();
}

void TFrmFindOtherBill::ChooseCurrentRow()
{
    // With no open or empty list the number stays empty, which the caller reads as nothing chosen
    // although the dialog is accepted.
    SelectedBillNo = ADOQuery1.isActive() && !ADOQuery1.isEmpty()
                         ? ADOQuery1.fieldByName(QStringLiteral("FundBillNo")).asString()
                         : QString();
    SetModalResult(QDialog::Accepted);
}

void TFrmFindOtherBill::SBtObjClick()
{
    bills::CodePick pick;
    if (byPerson()) {
        pick = bills::PickStaff(this);
    } else if (isOneOf(CallerModule, {"FrmFundGet", "FrmOtherAddys", "FrmOtherDecys"})) {
        pick = bills::PickClient(this, EditObj->text());
    } else if (isOneOf(CallerModule, {"FrmFundPay", "FrmOtherAddyf", "FrmOtherdecyf"})) {
        pick = bills::PickSupplier(this, EditObj->text());
    } else {
        // Other callers, such as the item bills, may name clients or suppliers, so the combined
        // picker serves them.
        framework::TFrmFindCliSup picker(this);
        picker.SelectedId = EditObj->text();
        ui::DialogService::exec(&picker);
        if (!picker.SelectedId.isEmpty()) pick = {picker.SelectedId, bills::nameOf("Client", picker.SelectedId)};
    }
    // A cancelled pick leaves the former counterpart in place.
    if (pick.chosen()) EditObj->SetCodeAndName(pick.id, pick.name);
    EditObj->setFocus();
}

TFrmFindBankBill::TFrmFindBankBill(QWidget* parent) : TFrmFindOtherBill(parent)
{
    setObjectName(QStringLiteral("FrmFindBankBill"));
    m_layout = QStringLiteral("FindBankBill");
    LayoutTableCode = m_layout;
    MasterTable = QStringLiteral("GoodsBank");
    CallerModule = QStringLiteral("FrmOtherBank");
    // The fields are hidden, not removed, because Filter still reads their text.
    for (QWidget* w : std::initializer_list<QWidget*>{LbObj, EditObj, SBtObj, LbDept, EditDept, SbtDept}) w->hide();
    LbRem->setText(QStringLiteral("摘  要:"));
}

} // namespace money
