#pragma once
// The storage picker "选择仓库编码": storages that are not stopped, filtered by the beginning of
// their code. Contract: the caller may put the typed text into SelectedId (the first filter),
// runs it through ui::DialogService::exec and reads SelectedId (the storage code; empty: nothing
// chosen) and SelectedName (its name).

#include "framework/pickers/RowFilterPicker.h"

namespace framework
{

class TFrmFindStorage : public RowFilterPicker
{
    Q_OBJECT
public:
    explicit TFrmFindStorage(QWidget* parent = nullptr);

    void SetupForm() override;
    void Edit1Change() override;
    // "增加(&A)": a new storage through the storage dialog (right RAdd on the storage list).
    void BtAddClick();
};

} // namespace framework
