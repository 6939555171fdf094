/*
 * Carries the small steps the money bill windows have in common: filling header edits from
 * pickers, asking for confirmation, listing bills and dressing widgets. The picker helpers hand
 * bills::pickInto a callback that copies the selection into the edit. The functions keep no state
 * of their own; they work on the widgets, query and connection passed in, except that the account
 * check uses the shared connection of the data module.
 */
#include "money/MoneyWindows.h"

#include "framework/pickers/uFindAccount.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindOperationer.h"
#include "platform/db/Condition.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace money {

void PickClerkInto(QWidget* owner, bills::TMyEdit* clerk, QLineEdit* dept)
{
    // The callback holds the edits as bare pointers, so they must outlive the picker.
    bills::pickInto<framework::TFrmFindOperationer>(owner, clerk, [clerk, dept](framework::TFrmFindOperationer& p) {
        clerk->SetCodeAndName(p.SelectedId, bills::nameOf("Operationer", p.SelectedId));
        // The clerk's department replaces whatever the edit held, even when it is empty; passing
        // null for dept leaves the department alone.
        if (dept) dept->setText(p.SelectedDepartment);
    });
}

void PickDepartmentInto(QWidget* owner, QLineEdit* dept)
{
    bills::pickInto<framework::TFrmFindDepartment>(
        owner, dept, [dept](framework::TFrmFindDepartment& p) { dept->setText(p.SelectedId); });
}

void PickAccountInto(QWidget* owner, QLineEdit* account)
{
    bills::pickInto<framework::TFrmFindAccount>(
        owner, account, [account](framework::TFrmFindAccount& p) { account->setText(p.SelectedId); });
}

void DropUnknownAccount(QLineEdit* account)
{
    // An empty edit counts as no account chosen and is left as it is, without a query. Whether an
    // account is required at all is decided by the checks before saving.
    const QString id = account->text().trimmed();
    if (id.isEmpty()) return;
    if (!core::DMData()
             ->ADOConnection1.scalar(QStringLiteral("SELECT 1 FROM AccountSet WHERE Id = :a"), {{QStringLiteral(":a"), id}})
             .isValid())
        account->clear();
}

bool AskYesNo(QWidget* owner, const QString& text)
{
    // No is the default button, so a hasty Enter does not agree, and any result other than Yes
    // counts as no.
    return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, owner) == QMessageBox::Yes;
}

namespace {

bool askOkCancel(QWidget* owner, const QString& text)
{
    // The same rule with OK and Cancel: Cancel is the default, so a deletion needs a deliberate
    // choice.
    return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                                         owner) == QMessageBox::Ok;
}

} // namespace

bool ConfirmDeleteBill(QWidget* owner)
{
    return askOkCancel(owner, QStringLiteral("是否确定删除此单据？"));
}

bool ConfirmDeleteLine(QWidget* owner)
{
    return askOkCancel(owner, QStringLiteral("是否确定删除此记录？"));
}

void ListBills(db::Query& list, db::Connection& connection, const QString& masterTable, const db::Condition& where,
               const QString& number)
{
    // Works on a copy, so the caller's condition stays as it was. The number is joined with OR: a
    // January range and a bill from March list January's bills and that one.
    db::Condition listed = where;
    if (!number.isEmpty()) listed = listed || db::Condition::equals(QStringLiteral("FundBillNo"), number);
    list.close();
    // A table name cannot be a bound value, so it is checked by the connection and quoted before
    // it enters the SQL text.
    list.setSql(QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(connection.checkedTable(masterTable)), listed,
                QStringLiteral(" ORDER BY Dates, FundBillNo"));
    list.open();
    // Must follow open, since it searches the rows just loaded. The result is not looked at: a
    // number that is not stored merely leaves the list without that row.
    if (!number.isEmpty()) list.locate(QStringLiteral("FundBillNo"), number, db::LocateOption::CaseInsensitive);
}

void ShowAuditMark(QLabel* label, bool audited)
{
    label->setText(audited ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    // This replaces the label's whole style sheet, so any other styling set on it that way is
    // lost.
    label->setStyleSheet(audited ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
}

QWidget* WhitePanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    // A plain child widget does not paint its own background; without this the white palette below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    return panel;
}

QMenu* GridMenu(QWidget* grid)
{
    auto* menu = new QMenu(grid);
    // Under this policy Qt emits customContextMenuRequested instead of calling the widget's own
    // handler; without it the connection below would never fire.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position within the widget while popup wants screen coordinates, hence
    // the mapping. The menu belongs to the grid and is also the connection's context, so both end
    // with it.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& p) { menu->popup(grid->mapToGlobal(p)); });
    return menu;
}

} // namespace money
