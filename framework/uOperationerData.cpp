/*
 * Lists the staff and narrows the list by a search text, with adding and editing done in a dialog
 * that shares the list's data set. Deleting first asks for a refusal text and goes ahead only when
 * that is empty. The automatic-code checkbox travels from the session settings to the form, back
 * to the session before each dialog, and to the database when the form closes.
 */
#include "framework/uOperationerData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/AutoCodeFlags.h"
#include "framework/BaseDataDeleteGuard.h"
#include "framework/BaseDataSearch.h"
#include "framework/uOperationerDataEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace framework
{

using core::DMData;
using core::Session;

TFrmOperationerData::TFrmOperationerData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmOperationerData"));
    setWindowTitle(QStringLiteral("员工资料"));
    LbFind->setText(QStringLiteral("员工编码/姓名/部门:"));
    BtExcel = new QPushButton(QStringLiteral("从Excel导入"));
    AddBarButton(BtExcel);
    Excel2 = PopupMenu2->addAction(QStringLiteral("从Excel导入"));
    // The import wizard comes with its own piece of work; until then both stay disabled.
    BtExcel->setEnabled(false);
    Excel2->setEnabled(false);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmOperationerData::SbtFindClick);
    ui::onEvent(EditFind, &QLineEdit::returnPressed, this, &TFrmOperationerData::EditFindKeyPress);
}

void TFrmOperationerData::SetupForm()
{
    TMDIBaseData::SetupForm();
    OpenList(db::Condition());
    ReportFile = QStringLiteral("OperationerData.rmf");
    // Loaded here so that the first dialog, which copies the checkbox back into the session, does
    // not overwrite the setting with an unset box.
    ChkAdd->setChecked(Session().AcctSettings.Isygadd);
    ShowRecordCount();
}

bool TFrmOperationerData::CheckBeforeDelete()
{
    const QString refusal =
        baseDataDeleteRefusal(DMData()->ADOConnection1, BaseDataKind::Operationer, CurrentCode());
    if (refusal.isEmpty()) return true;
    core::ShowInfo(refusal);
    return false;
}

void TFrmOperationerData::SbtFindClick()
{
    // The right is tested before WhereText changes, so a refused search leaves the current
    // condition and list as they were.
    if (!core::CheckRight(ModuleCode, QStringLiteral("RBrow"), true)) sys::Abort();
    WhereText = StaffSearchCondition(EditFind->text());
    OpenList(WhereText, QString());
    ShowRecordCount();
}

void TFrmOperationerData::EditFindKeyPress()
{
    SbtFindClick();
}

void TFrmOperationerData::OpenDialog(int editMode)
{
    // AutoId identifies the row even if its code is edited in the dialog; 0 means the list was
    // empty, and no row is sought afterwards.
    const qint64 remembered =
        ADOqData.isEmpty() ? 0 : ADOqData.fieldByName(QStringLiteral("AutoId")).asLargeInt();
    TFrmOperationerDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    // Must precede the dialog, so that a checkbox changed since the form opened is already in the
    // session while the dialog runs.
    Session().AcctSettings.Isygadd = ChkAdd->isChecked();
    ui::DialogService::exec(&dialog);
    if (ADOqData.isActive() && remembered > 0)
        ADOqData.locate(QStringLiteral("AutoId"), remembered);
}

void TFrmOperationerData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void TFrmOperationerData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    // Mode 2 works on the current row, so a closed or empty list stops here; adding has no such
    // condition.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

void TFrmOperationerData::FormClose()
{
    TMDIBaseData::FormClose();
    // Stores the checkbox as it stands at closing, even if no dialog was opened after it changed.
    storeAutoCodeFlag(DMData()->ADOConnection1, BaseDataKind::Operationer, ChkAdd->isChecked());
}

} // namespace framework
