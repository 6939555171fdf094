/*
 * Loads the staff who are not stopped once, then narrows those rows as the user types, by code and
 * name or by department. Choosing a row copies department and phone before the base completes the
 * choice, and closing without a choice empties both again.
 */
#include "framework/pickers/uFindOperationer.h"

#include "framework/basedata/uOperationerDataEdit.h"
#include "framework/pickers/PickerAdd.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace framework
{

TFrmFindOperationer::TFrmFindOperationer(QWidget* parent) : RowFilterPicker(parent)
{
    setObjectName(QStringLiteral("FrmFindOperationer"));
    LayoutTableCode = QStringLiteral("FindOperationer");
    setWindowTitle(QStringLiteral("选择员工"));
    Cbx1->clear();
    Cbx1->addItems({QStringLiteral("按编码名称查"), QStringLiteral("按部门查")});
    ui::onEvent(Cbx1, &QComboBox::activated, this, [this] { Cbx1Change(); });
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmFindOperationer::BtAddClick);
}

void TFrmFindOperationer::SetupForm()
{
    RowFilterPicker::SetupForm();
    setWindowTitle(QStringLiteral("选择员工"));
    // Setting the index from code does not emit activated, so Cbx1Change does not run and this
    // line leaves SearchMode alone.
    Cbx1->setCurrentIndex(-1);
    SelectedDepartment.clear();
    SelectedPhone.clear();
    OpenRows(QStringLiteral("SELECT * FROM Operationer WHERE COALESCE(IsStop, 0) = 0 ORDER BY Id"));
    TakeCallerText();
}

void TFrmFindOperationer::Edit1Change()
{
    const QString text = Edit1->text();
    // A null filter shows all loaded rows again.
    if (text.isEmpty()) return FilterRows(nullptr);
    // Department is compared as a whole, while code and name match on any part of the text.
    if (SearchMode == 1)
        return FilterRows([text](db::DataSet& row) { return FieldEquals(row, "Department", text); });
    FilterRows([text](db::DataSet& row) { return FieldContains(row, "Id", text) || FieldContains(row, "Name", text); });
}

void TFrmFindOperationer::Cbx1Change()
{
    // Anything but the second entry, also no entry (-1), means mode 0.
    SearchMode = Cbx1->currentIndex() == 1 ? 1 : 0;
    SortShownRows(SearchMode == 1 ? QStringLiteral("Department") : QStringLiteral("Id"));
}

void TFrmFindOperationer::ChooseCurrentRow()
{
    // Read while the chosen row is still current and before the base takes over, since FormClose
    // later decides by SelectedId whether these values stay.
    SelectedDepartment = ADOQuery1.fieldByName(QStringLiteral("Department")).asString();
    SelectedPhone = ADOQuery1.fieldByName(QStringLiteral("Htel")).asString();
    RowFilterPicker::ChooseCurrentRow();
}

void TFrmFindOperationer::FormClose()
{
    RowFilterPicker::FormClose();
    if (!SelectedId.isEmpty()) return;
    SelectedDepartment.clear();
    SelectedPhone.clear();
}

void TFrmFindOperationer::BtAddClick()
{
    AddRecordThroughDialog(QStringLiteral("FrmOperationerData"), QStringLiteral("Operationer"),
                           [this] { return std::make_unique<TFrmOperationerDataEdit>(this); });
    ReloadRows();
}

} // namespace framework
