#pragma once
// The storage list "仓库资料": every storage, adding and editing through the storage dialog, and
// the delete guard (a storage goes only while no stock row, bill line or ledger row names it).

#include "framework/uMDIBaseData.h"

namespace framework
{

class TFrmStorageData : public TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmStorageData(QWidget* parent = nullptr);

    void SetupForm() override;
    bool CheckBeforeDelete() override;
    void BtAddClick() override;
    void BtEditClick() override;

protected:
    void FormClose() override;

private:
    void OpenDialog(int editMode);
};

} // namespace framework
