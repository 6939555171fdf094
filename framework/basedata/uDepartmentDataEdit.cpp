/*
 * Edits a department's name and remarks, and keeps the name open for typing only while a row is
 * being added. FormShow sets the lock from the mode and BtSaveAddClick lifts it, each after the
 * base class has done its part.
 */
#include "framework/basedata/uDepartmentDataEdit.h"

#include "framework/bases/FieldGrid.h"
#include "platform/ui/DataControls.h"

namespace framework
{

TFrmDepartmentDataEdit::TFrmDepartmentDataEdit(QWidget* parent)
    : CodedDataEdit(BaseDataKind::Department, parent)
{
    setObjectName(QStringLiteral("FrmDepartmentDataEdit"));
    setWindowTitle(QStringLiteral("部门"));
    EditCode = NewFieldEdit("Id");
    EditRemarks = NewRemarksMemo(60);
    FieldGrid g(Panel1, 1);
    g.add(QStringLiteral("部门:"), EditCode);
    g.add(QStringLiteral("备注:"), EditRemarks);
    DBNavigator1->hide();
    resize(380, 200);
    ChainTabOrder({EditCode, EditRemarks, BtSaveAdd, BtSaveExit, BtCancelExit});
    SetCodeEdit(EditCode);
}

void TFrmDepartmentDataEdit::LockName(bool locked)
{
    EditCode->link.readOnly = locked;
    EditCode->setReadOnly(locked);
}

void TFrmDepartmentDataEdit::FormShow()
{
    CodedDataEdit::FormShow();
    // An existing name is locked, so the focus then goes to the remarks, the one field left to
    // change.
    LockName(!Adding());
    if (Adding())
        FocusCode();
    else
        EditRemarks->setFocus();
}

void TFrmDepartmentDataEdit::BtSaveAddClick()
{
    CodedDataEdit::BtSaveAddClick();
    LockName(false);
}

} // namespace framework
