#pragma once
// The department list "部门资料": every department, adding and editing through the department
// dialog. A department is deleted even while staff or bills name it, which keep its name.

#include "framework/basedata/CodedDataList.h"

namespace framework
{

class TFrmDepartmentData : public CodedDataList
{
    Q_OBJECT
public:
    explicit TFrmDepartmentData(QWidget* parent = nullptr);

    void SetupForm() override;

protected:
    std::unique_ptr<CodedDataEdit> CreateEditDialog(int editMode) override;
};

} // namespace framework
