/*
 * Edits one department, whose name is kept in the Id field, through boxes bound to the caller's
 * data set. The name can be typed only in add mode: showing the form locks it for an existing
 * department, and save-and-add unlocks it again. The name is checked on leaving its box and once
 * more before saving.
 */
#include "framework/uDepartmentDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/BaseDataCodes.h"
#include "framework/FieldGrid.h"
#include "platform/ui/DataControls.h"

namespace framework
{

TFrmDepartmentDataEdit::TFrmDepartmentDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmDepartmentDataEdit"));
    setWindowTitle(QStringLiteral("部门"));
    EditCode = new ui::DBEdit(Panel1);
    EditCode->setDataField(&DSEdit, QStringLiteral("Id"));
    EditRemarks = new ui::DBMemo(Panel1);
    EditRemarks->setDataField(&DSEdit, QStringLiteral("Remarks"));
    EditRemarks->setFixedHeight(60);
    EditRemarks->setTabChangesFocus(true);
    FieldGrid g(Panel1, 1);
    g.add(QStringLiteral("部门:"), EditCode);
    g.add(QStringLiteral("备注:"), EditRemarks);
    DBNavigator1->hide();
    resize(380, 200);
    ChainTabOrder({EditCode, EditRemarks, BtSaveAdd, BtSaveExit, BtCancelExit});
    EditCode->onExit = [this] { EditCodeExit(); };
}

void TFrmDepartmentDataEdit::LockName(bool locked)
{
    // The data link and the widget each have their own read-only switch; they are set together so
    // that the two cannot disagree.
    EditCode->link.readOnly = locked;
    EditCode->setReadOnly(locked);
}

void TFrmDepartmentDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    LockName(!Adding());
    if (Adding())
        EditCode->setFocus();
    else
        EditRemarks->setFocus();
}

void TFrmDepartmentDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing() || !Adding()) return;
    db::Field& name = ds->fieldByName(QStringLiteral("Id"));
    const QString message = BaseDataCodes(core::DMData()->ADOConnection1, BaseDataKind::Department)
                                .checkCodeOnExit(name.asString(), true);
    if (message.isEmpty()) return;
    core::ShowInfo(message);
    // Clears the field itself, so the refused name does not stay in the record being added.
    name.setAsString(QString());
}

bool TFrmDepartmentDataEdit::CheckBeforeSave()
{
    db::Field& name = EditDataSet()->fieldByName(QStringLiteral("Id"));
    const BaseDataCheck check =
        BaseDataCodes(core::DMData()->ADOConnection1, BaseDataKind::Department)
            .checkBeforeSave(name.asString(), QString(), Adding());
    if (check.passed()) return true;
    if (check.plainBox)
        core::ShowMessage(check.message);
    else
        core::ShowInfo(check.message);
    // Only a duplicate empties the name and takes the focus back; after other refusals the typed
    // text stays for correction.
    if (check.problem == BaseDataCheck::Problem::Duplicate) {
        name.setAsString(QString());
        EditCode->setFocus();
    }
    return false;
}

void TFrmDepartmentDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    // If the dialog was opened on an existing department, the name is still locked here, and the
    // next one could not be named.
    LockName(false);
    EditCode->setFocus();
}

} // namespace framework
