/*
 * Adapts the shared coded list to departments. The constructor hides the controls this list does
 * not use, SetupForm loads the rows with no condition, and adding and editing share the one dialog
 * made in CreateEditDialog.
 */
#include "framework/basedata/uDepartmentData.h"

#include "framework/basedata/uDepartmentDataEdit.h"
#include "library/grids/QvDBGrid.h"

#include <QCheckBox>

namespace framework
{

TFrmDepartmentData::TFrmDepartmentData(QWidget* parent)
    : CodedDataList(BaseDataKind::Department, parent)
{
    setObjectName(QStringLiteral("FrmDepartmentData"));
    setWindowTitle(QStringLiteral("部门资料"));
    Panel1->hide();
    ChkAdd->hide();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
}

void TFrmDepartmentData::SetupForm()
{
    CodedDataList::SetupForm();
    OpenList(db::Condition());
    ReportFile = QStringLiteral("DepartData.rmf");
    ShowRecordCount();
}

std::unique_ptr<CodedDataEdit> TFrmDepartmentData::CreateEditDialog(int)
{
    // The edit mode is ignored because the dialog needs no presets.
    return std::make_unique<TFrmDepartmentDataEdit>(this);
}

} // namespace framework
