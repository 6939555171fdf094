/*
 * Fills in the steps that the shared finder leaves open for one kind of money bill. The base
 * form's SetupForm and bt_findClick call TakePeriod and then runList, so the overrides here run on
 * opening and again on each search. Filter copies the widgets into a plain FundFinderInput, from
 * which the condition is built. MasterTable and AdvanceMode must be set before SetupForm, which
 * already runs the first list with them.
 */
#include "money/uFindFundBill.h"

#include "bills/base/LinePickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace money {

using core::Session;

namespace {

// The comparison ignores case, and every name other than GoodsPay counts as a receipt, so it gets
// the client picker.
bool isPayment(const QString& masterTable)
{
    return masterTable.compare(QLatin1String("GoodsPay"), Qt::CaseInsensitive) == 0;
}

} // namespace

TFrmFindFundBill::TFrmFindFundBill(QWidget* parent) : TFrmFindMoneyBill(QStringLiteral("FindFundBill"), parent)
{
    setObjectName(QStringLiteral("FrmFindFundBill"));
    MasterTable = QStringLiteral("GoodsGet");
    // Row 3, column 4 is the free cell between the remarks, which span columns 1 to 3, and the
    // search button in column 5.
    ChkBill = new QCheckBox(QStringLiteral("未对单结算"), EditRem->parentWidget());
    FilterGrid->addWidget(ChkBill, 3, 4);
    // The box takes the focus after the remarks, before 查询.
    setTabOrder(EditRem, ChkBill);
    setTabOrder(ChkBill, bt_find);
    // A double click takes the number and leaves the dialog open; 确定 or 取消 closes it.
    DBGrid1->OnDblClick = [this](QObject*) {
        ui::runHandler([this] {
            if (ADOQuery1.isActive() && !ADOQuery1.isEmpty())
                FoundBillNo = ADOQuery1.fieldByName(QStringLiteral("FundBillNo")).asString();
        });
    };
}

void TFrmFindFundBill::SetupForm()
{
    ChkBill->setVisible(AdvanceMode != 1);
    TFrmFindMoneyBill::SetupForm();
}

QDate TFrmFindFundBill::FirstDate() const
{
    return AdvanceMode == 1 && Session().AcctSettings.StartDate.isValid() ? Session().AcctSettings.StartDate
                                                                          : TFrmFindMoneyBill::FirstDate();
}

void TFrmFindFundBill::TakePeriod()
{
    // Replaced at each search, so dates edited without searching again do not reach the caller.
    WhereText = FundFinderPeriod(Date1->date(), Date2->date());
}

FundFinderInput TFrmFindFundBill::Filter() const
{
    FundFinderInput in;
    in.MasterTable = MasterTable;
    in.AdvanceMode = AdvanceMode == 1;
    in.From = Date1->date();
    in.To = Date2->date();
    in.Number = ed_billno->text();
    in.PartnerCode = EditObj->Hint;
    in.PartnerText = EditObj->text();
    in.Department = EditDept->text();
    in.ClerkCode = EditClerk->Hint;
    in.ClerkText = EditClerk->text();
    in.Remarks = EditRem->text();
    in.NotSettled = ChkBill->isChecked();
    return in;
}

void TFrmFindFundBill::runList()
{
    ADOQuery1.close();
    ADOQuery1.setSql(FundFinderSql(MasterTable), FundFinderCondition(Filter()), QStringLiteral(" ORDER BY FundBillNo DESC"));
    ADOQuery1.open();
}

// An empty list still closes the dialog as accepted and leaves FoundBillNo as it was, so
// acceptance alone does not prove that a bill was chosen.
void TFrmFindFundBill::ChooseCurrentRow()
{
    if (ADOQuery1.isActive() && !ADOQuery1.isEmpty())
        FoundBillNo = ADOQuery1.fieldByName(QStringLiteral("FundBillNo")).asString();
    SetModalResult(QDialog::Accepted);
}

void TFrmFindFundBill::SBtObjClick()
{
    const bills::CodePick pick = isPayment(MasterTable) ? bills::PickSupplier(this, EditObj->text())
                                                        : bills::PickClient(this, EditObj->text());
    if (pick.chosen()) EditObj->SetCodeAndName(pick.id, pick.name);
    EditObj->setFocus();
}

} // namespace money
