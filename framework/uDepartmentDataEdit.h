#pragma once
// The department dialog "部门": a department is named by its name alone, which bills and staff
// store, so the name is required, at most 30 bytes, unique, and cannot be changed once saved.

#include "framework/uBaseDataEdit.h"

namespace ui
{
class DBEdit;
class DBMemo;
} // namespace ui

namespace framework
{

class TFrmDepartmentDataEdit : public TFrmBaseDataEdit
{
    Q_OBJECT
public:
    explicit TFrmDepartmentDataEdit(QWidget* parent = nullptr);

    void FormShow() override;
    bool CheckBeforeSave() override;
    void BtSaveAddClick() override;
    // Leaving the name box.
    void EditCodeExit();

    ui::DBEdit* EditCode; // "部门:"
    ui::DBMemo* EditRemarks;

private:
    bool Adding() const { return EditMode == 1; }
    void LockName(bool locked);
};

} // namespace framework
