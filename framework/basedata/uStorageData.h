#pragma once
// The storage list "仓库资料": every storage, adding and editing through the storage dialog, and
// the delete guard (a storage goes only while no stock row, bill line or ledger row names it).

#include "framework/basedata/CodedDataList.h"

namespace framework
{

class TFrmStorageData : public CodedDataList
{
    Q_OBJECT
public:
    explicit TFrmStorageData(QWidget* parent = nullptr);

    void SetupForm() override;

protected:
    std::unique_ptr<CodedDataEdit> CreateEditDialog(int editMode) override;
};

} // namespace framework
