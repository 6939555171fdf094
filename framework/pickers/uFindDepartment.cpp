/*
 * Shows the departments in a single column and filters them by the typed beginning of Id. The
 * constructor builds the column, SetupForm opens the query, and each change of the text replaces
 * the filter and runs the query again.
 */
#include "framework/pickers/uFindDepartment.h"

#include "framework/basedata/uDepartmentDataEdit.h"
#include "framework/pickers/PickerAdd.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QPushButton>

namespace framework
{

TFrmFindDepartment::TFrmFindDepartment(QWidget* parent) : RowFilterPicker(parent)
{
    setObjectName(QStringLiteral("FrmFindDepartment"));
    // No layout: the list has its one designed column.
    qv::TColumnEh* column = DBGrid1->Columns()->Add();
    column->SetFieldName(QStringLiteral("Id"));
    column->Title()->SetCaption(QStringLiteral("部门"));
    column->Title()->SetAlignment(Qt::AlignHCenter);
    column->SetWidth(200);
    resize(360, 380);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmFindDepartment::BtAddClick);
}

void TFrmFindDepartment::SetupForm()
{
    RowFilterPicker::SetupForm();
    setWindowTitle(QStringLiteral("选择部门"));
    OpenRows(QStringLiteral("SELECT * FROM Department ORDER BY Id"));
    // StartFiltered is read only here, so the caller must set it before SetupForm runs.
    if (StartFiltered) TakeCallerText();
}

void TFrmFindDepartment::Edit1Change()
{
    const QString text = Edit1->text();
    // An empty text removes the filter, so every department is listed again.
    if (text.isEmpty()) return FilterRows(nullptr);
    FilterRows([text](db::DataSet& row) { return FieldBeginsWith(row, "Id", text); });
}

void TFrmFindDepartment::BtAddClick()
{
    AddRecordThroughDialog(QStringLiteral("FrmDepartmentData"), QStringLiteral("Department"),
                           [this] { return std::make_unique<TFrmDepartmentDataEdit>(this); });
    // The typed filter stays in force: with "A" typed, a new department "B1" is saved but not
    // shown until the text changes.
    ReloadRows();
}

} // namespace framework
