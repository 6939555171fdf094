#pragma once
// The base of the lists of the money base data: every row of the member's table ordered by its
// name, added and edited through the member's dialog on the list's own rows, deleted by the
// base list without a test of its own. Finding and printing are not offered. Expense items and
// income/expenditure types take caption, usage-log row and columns from the module metadata;
// summary texts and currencies lay out their own grid and check only their module's rights.

#include "framework/bases/uMDIBaseData.h"
#include "money/basedata/MoneyBaseData.h"

#include <memory>

namespace money
{

class MoneyBaseEdit;

class MoneyBaseList : public framework::TMDIBaseData
{
    Q_OBJECT
public:
    void SetupForm() override;
    void BtAddClick() override;
    void BtEditClick() override;

protected:
    MoneyBaseList(MoneyBaseKind kind, QWidget* parent);
    virtual std::unique_ptr<MoneyBaseEdit> CreateEditDialog() = 0;
    void FormClose() override;
    const MoneyBaseMember& Member() const { return m_member; }

private:
    // Runs the dialog on the list's rows (1 add, 2 edit) and stays on the row saved last.
    void OpenDialog(int editMode);
    const MoneyBaseMember& m_member;
};

} // namespace money
