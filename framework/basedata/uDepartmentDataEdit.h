#pragma once
// The department dialog "部门": a department is named by its name alone, which bills and staff
// store, so the name is required, at most 30 bytes, unique, and cannot be changed once saved.

#include "framework/basedata/CodedDataEdit.h"

namespace framework
{

class TFrmDepartmentDataEdit : public CodedDataEdit
{
    Q_OBJECT
public:
    explicit TFrmDepartmentDataEdit(QWidget* parent = nullptr);

    void FormShow() override;
    void BtSaveAddClick() override;

    ui::DBEdit* EditCode; // "部门:"
    ui::DBMemo* EditRemarks;

private:
    void LockName(bool locked);
};

} // namespace framework
