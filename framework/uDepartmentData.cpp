/*
 * Shows the departments in a grid and opens the add/edit dialog on the same data set the grid
 * displays, so the dialog works directly on the list's rows. Both buttons run the base class's
 * handler first, then share one dialog routine that differs only in the mode number.
 */
#include "framework/uDepartmentData.h"

#include "framework/uDepartmentDataEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>

namespace framework
{

TFrmDepartmentData::TFrmDepartmentData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmDepartmentData"));
    setWindowTitle(QStringLiteral("部门资料"));
    Panel1->hide();
    ChkAdd->hide();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
}

void TFrmDepartmentData::SetupForm()
{
    TMDIBaseData::SetupForm();
    OpenList(db::Condition());
    ReportFile = QStringLiteral("DepartData.rmf");
    ShowRecordCount();
}

void TFrmDepartmentData::OpenDialog(int editMode)
{
    // Taken before the dialog opens, because work there can move the cursor both windows share.
    const QString remembered = CurrentCode();
    TFrmDepartmentDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    ui::DialogService::exec(&dialog);
    LocateCode(remembered);
}

void TFrmDepartmentData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void TFrmDepartmentData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

} // namespace framework
