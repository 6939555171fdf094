/*
 * Lists the storages and lends its own data set ADOqData to the storage dialog, so what the dialog
 * saves is in the list without a copy. The ChkAdd box travels with it: SetupForm loads it from the
 * session, OpenDialog writes it back for the dialog to read, and FormClose stores it in the
 * database.
 */
#include "framework/uStorageData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/AutoCodeFlags.h"
#include "framework/BaseDataDeleteGuard.h"
#include "framework/uStorageDataEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>

namespace framework
{

using core::DMData;
using core::Session;

TFrmStorageData::TFrmStorageData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmStorageData"));
    setWindowTitle(QStringLiteral("仓库资料"));
    Panel1->hide();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
}

void TFrmStorageData::SetupForm()
{
    TMDIBaseData::SetupForm();
    OpenList(db::Condition());
    ReportFile = QStringLiteral("StorageData.rmf");
    ChkAdd->setChecked(Session().AcctSettings.Isckadd);
    ShowRecordCount();
}

// An empty refusal text means that the storage may go; otherwise the text is the reason shown to
// the user.
bool TFrmStorageData::CheckBeforeDelete()
{
    const QString refusal =
        baseDataDeleteRefusal(DMData()->ADOConnection1, BaseDataKind::Storage, CurrentCode());
    if (refusal.isEmpty()) return true;
    core::ShowInfo(refusal);
    return false;
}

void TFrmStorageData::OpenDialog(int editMode)
{
    // The dialog can requery or move the shared data set, so the current row is remembered by
    // AutoId; 0 stands for an empty list and skips the way back.
    const qint64 remembered =
        ADOqData.isEmpty() ? 0 : ADOqData.fieldByName(QStringLiteral("AutoId")).asLargeInt();
    TFrmStorageDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    // Must come before the dialog runs, because its FormShow reads this flag to decide whether to
    // propose a code.
    Session().AcctSettings.Isckadd = ChkAdd->isChecked();
    ui::DialogService::exec(&dialog);
    if (ADOqData.isActive() && remembered > 0)
        ADOqData.locate(QStringLiteral("AutoId"), remembered);
}

void TFrmStorageData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

// With no open list or no row there is nothing to edit, and the dialog is not opened.
void TFrmStorageData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

void TFrmStorageData::FormClose()
{
    TMDIBaseData::FormClose();
    storeAutoCodeFlag(DMData()->ADOConnection1, BaseDataKind::Storage, ChkAdd->isChecked());
}

} // namespace framework
