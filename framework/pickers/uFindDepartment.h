#pragma once
// The department picker "选择部门": every department (a department's code is its name), filtered
// by the beginning of the name. It starts unfiltered, whatever the caller typed, unless the caller
// asks for StartFiltered with the typed text in SelectedId. Contract: the caller runs it through
// ui::DialogService::exec and reads SelectedId (the department; empty: nothing chosen). It shows
// one column, so SelectedName stays empty.

#include "framework/pickers/RowFilterPicker.h"

namespace framework
{

class TFrmFindDepartment : public RowFilterPicker
{
    Q_OBJECT
public:
    explicit TFrmFindDepartment(QWidget* parent = nullptr);

    // The list starts filtered by the text the caller put into SelectedId (the query conditions').
    bool StartFiltered = false;

    void SetupForm() override;
    void Edit1Change() override;
    // "增加(&A)": a new department through the department dialog (right RAdd on the list).
    void BtAddClick();
};

} // namespace framework
