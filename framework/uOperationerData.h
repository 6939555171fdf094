#pragma once
// The staff list "员工资料": the staff with the search box, adding and editing through the staff
// dialog, and the delete guard (nobody goes while a bill names the person).

#include "framework/uMDIBaseData.h"

namespace framework
{

class TFrmOperationerData : public TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmOperationerData(QWidget* parent = nullptr);

    void SetupForm() override;
    bool CheckBeforeDelete() override;
    void BtAddClick() override;
    void BtEditClick() override;
    void SbtFindClick();
    void EditFindKeyPress();

    QPushButton* BtExcel;
    QAction* Excel2;

protected:
    void FormClose() override;

private:
    void OpenDialog(int editMode);
};

} // namespace framework
