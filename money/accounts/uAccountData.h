#pragma once
// The list of cash and bank accounts "现金银行设置" (menu "期初现金银行") with their opening
// balances: adds and edits through the account dialog on the list's own rows, refuses to edit an
// account that a closed month holds, and deletes only an account that nothing names, with its
// running balance row in the same transaction.

#include "framework/bases/uMDIBaseData.h"

namespace money
{

class TFrmAccountData : public framework::TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmAccountData(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtAddClick() override;
    void BtEditClick() override;
    bool CheckBeforeDelete() override;
    void DeleteRelated() override;

private:
    void OpenDialog(int editMode);
};

} // namespace money
