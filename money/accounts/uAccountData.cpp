/*
 * Shows the accounts with their opening balances and puts the account rules in front of editing
 * and deleting. Adding and editing both go through OpenDialog, which hands the list's own data set
 * to the dialog, so the two work on the same current row. Deleting is split over two overrides:
 * CheckBeforeDelete may refuse, and DeleteRelated removes the running balance row.
 */
#include "money/accounts/uAccountData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/PopupButton.h"
#include "library/grids/QvDBGrid.h"
#include "money/accounts/AccountRules.h"
#include "money/accounts/uAccountDataEdit.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace money
{

namespace
{

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmAccountData::TFrmAccountData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmAccountData"));
    setWindowTitle(QStringLiteral("现金银行设置"));
    // The panel above the grid names the list instead of offering a search.
    LbFind->setText(QStringLiteral("期初现金银行"));
    EditFind->hide();
    SbtFind->hide();
    ChkAdd->hide();
    BtFind->hide();
    BtPrint->hide();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
}

void TFrmAccountData::SetupForm()
{
    TMDIBaseData::SetupForm();
    OpenList(db::Condition());
    // Opening balances with the dialog's four decimals, in the list and in the dialog's box.
    db::Field& opening = ADOqData.fieldByName(QStringLiteral("BalanceSum"));
    opening.setDisplayFormat(core::DecimalMask(4));
    opening.setEditFormat(core::DecimalMask(4));
    ShowRecordCount();
}

// The mode is 1 for a new account and 2 for the current one. The count is refreshed however the
// dialog was closed.
void TFrmAccountData::OpenDialog(int editMode)
{
    TFrmAccountDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    ui::DialogService::exec(&dialog);
    ShowRecordCount();
}

void TFrmAccountData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void TFrmAccountData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    const QString name = CurrentCode();
    if (name.isEmpty()) return;
    // MonBalance is not among the columns a rename rewrites, so after a rename the closed months
    // would still carry the old name. The check comes before the dialog opens, so nothing has been
    // typed yet when it refuses.
    if (accountHasMonthBalances(business(), name)) {
        core::ShowInfo(QStringLiteral("该帐户已经有月结数据,不能修改了!"));
        return;
    }
    OpenDialog(2);
}

bool TFrmAccountData::CheckBeforeDelete()
{
    const QString refusal = accountDeleteRefusal(business(), CurrentCode());
    if (refusal.isEmpty()) return true;
    core::ShowInfo(refusal);
    return false;
}

void TFrmAccountData::DeleteRelated()
{
    // Reads the current code again, so the list must still stand on the row being deleted.
    DeleteAccountBalance(business(), CurrentCode());
}

} // namespace money
