/*
 * Lists the accounts with their balances and filters them by the typed beginning of Id. SetupForm
 * opens the query once; typing then only swaps the filter, and adding an account reloads the rows
 * under the filter in force.
 */
#include "framework/pickers/uFindAccount.h"

#include "core/uDMData.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace framework
{

// Shared by all instances and empty until installed.
std::function<void(QWidget* owner)> TFrmFindAccount::AddAccount;

TFrmFindAccount::TFrmFindAccount(QWidget* parent) : RowFilterPicker(parent)
{
    setObjectName(QStringLiteral("FrmFindAccount"));
    LayoutTableCode = QStringLiteral("FindAccount");
    Cbx1->clear();
    Cbx1->addItem(QStringLiteral("按编码查找"));
    // An account's name is its code: both items search the same way.
    N1 = PopupMenu1->addAction(QStringLiteral("按编码查找"));
    N2 = PopupMenu1->addAction(QStringLiteral("按名称查找"));
    ui::onEvent(N1, &QAction::triggered, this, &TFrmFindAccount::N1Click);
    ui::onEvent(N2, &QAction::triggered, this, &TFrmFindAccount::N1Click);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmFindAccount::BtAddClick);
    resize(360, 380);
}

void TFrmFindAccount::SetupForm()
{
    RowFilterPicker::SetupForm();
    setWindowTitle(QStringLiteral("选择帐户"));
    // Tested at each setup, so a dialog installed later enables the button the next time SetupForm
    // runs.
    BtAdd->setEnabled(bool(AddAccount));
    OpenRows(QStringLiteral("SELECT Id, BalanceSum FROM AccountSet ORDER BY Id"));
}

void TFrmFindAccount::Edit1Change()
{
    const QString text = Edit1->text();
    if (text.isEmpty()) return FilterRows(nullptr);
    // The text is captured by value because the filter outlives this call.
    FilterRows([text](db::DataSet& row) { return FieldBeginsWith(row, "Id", text); });
}

void TFrmFindAccount::N1Click()
{
    SearchMode = 0;
    SortShownRows(QStringLiteral("Id"));
}

void TFrmFindAccount::BtAddClick()
{
    if (!AddAccount) return;
    // The right is checked here because AddAccount does not check it; a refusal leaves before the
    // dialog and the reload.
    if (!core::CheckRight(QStringLiteral("FrmAccountData"), QStringLiteral("RAdd"), true)) sys::Abort();
    AddAccount(this);
    ReloadRows();
}

} // namespace framework
