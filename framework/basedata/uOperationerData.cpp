/*
 * Fills the shared coded-data list with staff. The constructor adds the Excel import and wires the
 * find button and the Enter key of the search box to one search handler. SetupForm opens the list
 * with an empty condition, and a search replaces the rows with those matching the typed text.
 */
#include "framework/basedata/uOperationerData.h"

#include "framework/basedata/BaseDataSearch.h"
#include "framework/basedata/uOperationerDataEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/Handlers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace framework
{

TFrmOperationerData::TFrmOperationerData(QWidget* parent)
    : CodedDataList(BaseDataKind::Operationer, parent)
{
    setObjectName(QStringLiteral("FrmOperationerData"));
    setWindowTitle(QStringLiteral("员工资料"));
    LbFind->setText(QStringLiteral("员工编码/姓名/部门:"));
    std::tie(BtExcel, Excel2) = AddExcelImport();
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmOperationerData::SbtFindClick);
    ui::onEvent(EditFind, &QLineEdit::returnPressed, this, &TFrmOperationerData::EditFindKeyPress);
}

void TFrmOperationerData::SetupForm()
{
    CodedDataList::SetupForm();
    OpenList(db::Condition());
    ReportFile = QStringLiteral("OperationerData.rmf");
    ShowRecordCount();
}

void TFrmOperationerData::SbtFindClick()
{
    // The right is asked for here and not in EditFindKeyPress, because both ways of starting a
    // search end in this method.
    RequireRight("RBrow");
    ShowSelection(StaffSearchCondition(EditFind->text()));
}

void TFrmOperationerData::EditFindKeyPress()
{
    SbtFindClick();
}

std::unique_ptr<CodedDataEdit> TFrmOperationerData::CreateEditDialog(int)
{
    return std::make_unique<TFrmOperationerDataEdit>(this);
}

} // namespace framework
