#pragma once
// The staff picker "选择员工": staff who are not stopped, found by code or name (mode 0) or by
// the department typed in full (mode 1). Contract: the caller may put the typed text into
// SelectedId (the first filter), runs it through ui::DialogService::exec and reads SelectedId
// (the staff code; empty: nothing chosen), SelectedName, SelectedDepartment and SelectedPhone
// (the mobile number). All four are empty when nothing was chosen.

#include "framework/pickers/RowFilterPicker.h"

namespace framework
{

class TFrmFindOperationer : public RowFilterPicker
{
    Q_OBJECT
public:
    explicit TFrmFindOperationer(QWidget* parent = nullptr);

    // Out: the chosen person's department and mobile number (Htel).
    QString SelectedDepartment;
    QString SelectedPhone;

    void SetupForm() override;
    void Edit1Change() override;
    // "按编码名称查" (mode 0, rows by code) or "按部门查" (mode 1, rows by department); the new
    // condition applies from the next change of the text.
    void Cbx1Change();
    // "增加(&A)": a new person through the staff dialog (right RAdd on the staff list).
    void BtAddClick();

protected:
    void ChooseCurrentRow() override;
    void FormClose() override;
};

} // namespace framework
