/*
 * Shows one member's table and runs its dialog on the rows. SetupForm prepares the grid in one of
 * two ways, chosen by ownListSetUp, and both then meet in the same OpenList call. FormClose
 * follows the same flag, so opening and closing stay a pair. The derived list supplies only the
 * dialog, through CreateEditDialog, and OpenDialog gives it the mode and the data set before it is
 * shown.
 */
#include "money/basedata/MoneyBaseList.h"

#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/PopupButton.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "library/grids/QvDBGrid.h"
#include "money/basedata/MoneyBaseEdit.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace money
{

MoneyBaseList::MoneyBaseList(MoneyBaseKind kind, QWidget* parent)
    : TMDIBaseData(parent), m_member(moneyBaseMember(kind))
{
    setObjectName(QString::fromLatin1(m_member.listModule));
    setWindowTitle(QString::fromUtf8(m_member.listTitle));
    Panel1->hide();
    ChkAdd->hide();
    BtFind->hide();
    BtPrint->hide();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    if (kind == MoneyBaseKind::MoneySort) Lbreco->hide();
}

void MoneyBaseList::SetupForm()
{
    // Expense items and income and expenditure types take this branch; summary texts and
    // currencies take the other.
    if (!m_member.ownListSetUp) {
        TMDIBaseData::SetupForm();
    } else {
        // Calls the form base directly and passes over TMDIBaseData's set-up, so the colours, the
        // codes and the columns have to be set by hand below.
        core::TFrmBaseD::SetupForm();
        for (QWidget* w : {Panel2, Panel3}) framework::Paint(w, ui::colors::Panel);
        framework::Paint(PanelBt, ui::colors::ButtonBar);
        DBGrid1->SetFixedColor(ui::colors::ButtonBar);
        ModuleCode = Name();
        // Table and key are set before the shared OpenList call further down, as this branch has
        // no base set-up to supply them.
        TableCode = QString::fromLatin1(m_member.table);
        KeyColumn = QStringLiteral("Id");
        QList<framework::LayoutColumn> columns;
        // Only summary texts and currencies reach this point, so the other case can only be
        // currencies. A further member with ownListSetUp would need a case of its own, or it would
        // get the ExRate column.
        if (m_member.kind == MoneyBaseKind::Brief) {
            columns.append({0, QStringLiteral("Id"), QStringLiteral("摘要"), QString(), 300});
        } else {
            columns.append({0, QStringLiteral("Id"), QStringLiteral("币种"), QString(), 120});
            columns.append({0, QStringLiteral("ExRate"), QStringLiteral("汇率"), QString(), 100});
        }
        framework::BuildGridColumns(*DBGrid1, columns);
    }
    OpenList(db::Condition());
    // Other members have no ExRate column, so the field is looked up for currencies alone.
    if (m_member.kind == MoneyBaseKind::MoneySort) {
        // Exchange rates with the dialog's four decimals, in the list and in the dialog's box.
        db::Field& rate = ADOqData.fieldByName(QStringLiteral("ExRate"));
        rate.setDisplayFormat(core::DecimalMask(4));
        rate.setEditFormat(core::DecimalMask(4));
    }
    ShowRecordCount();
}

void MoneyBaseList::FormClose()
{
    // The lists of their own set-up wrote no entry row, so they write no exit row either.
    if (!m_member.ownListSetUp) return TMDIBaseData::FormClose();
    ADOqData.close();
}

void MoneyBaseList::OpenDialog(int editMode)
{
    // The list owns the dialog for the length of this call, and it is destroyed on return. The
    // data set belongs to the list and outlives it.
    std::unique_ptr<MoneyBaseEdit> dialog = CreateEditDialog();
    dialog->EditMode = editMode;
    dialog->DSEdit.setDataSet(&ADOqData);
    ui::DialogService::exec(dialog.get());
    ShowRecordCount();
}

void MoneyBaseList::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void MoneyBaseList::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    // Without a current row there is nothing to edit, so the dialog is not opened.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

} // namespace money
