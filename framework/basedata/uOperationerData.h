#pragma once
// The staff list "员工资料": the staff with the search box, adding and editing through the staff
// dialog, and the delete guard (nobody goes while a bill names the person).

#include "framework/basedata/CodedDataList.h"

namespace framework
{

class TFrmOperationerData : public CodedDataList
{
    Q_OBJECT
public:
    explicit TFrmOperationerData(QWidget* parent = nullptr);

    void SetupForm() override;
    void SbtFindClick();
    void EditFindKeyPress();

    QPushButton* BtExcel;
    QAction* Excel2;

protected:
    std::unique_ptr<CodedDataEdit> CreateEditDialog(int editMode) override;
};

} // namespace framework
