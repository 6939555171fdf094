#pragma once
// The department list "部门资料": every department, adding and editing through the department
// dialog. A department is deleted even while staff or bills name it, which keep its name.

#include "framework/uMDIBaseData.h"

namespace framework
{

class TFrmDepartmentData : public TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmDepartmentData(QWidget* parent = nullptr);

    void SetupForm() override;
    bool CheckBeforeDelete() override { return true; }
    void BtAddClick() override;
    void BtEditClick() override;

private:
    void OpenDialog(int editMode);
};

} // namespace framework
