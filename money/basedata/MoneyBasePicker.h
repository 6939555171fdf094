#pragma once
// The base of the pickers of the money base data (expense items, summary texts, income and
// expenditure types): the member's rows ordered by name, filtered by the beginning of the name as
// the user types (the caller's text filters at once), and "增加" through the member's dialog
// after the right to add on the member's list. Contract: the caller may put the typed text into
// SelectedId, runs the picker through ui::DialogService::exec and reads SelectedId (the chosen
// name; empty: nothing chosen).

#include "framework/pickers/RowFilterPicker.h"
#include "money/basedata/MoneyBaseData.h"

#include <memory>

class QAction;

namespace money
{

class MoneyBaseEdit;

class MoneyBasePicker : public framework::RowFilterPicker
{
    Q_OBJECT
public:
    void SetupForm() override;
    void Edit1Change() override;
    // "按编码查找": search by the beginning of the name, the list sorted by it.
    void N1Click();
    // "增加(&A)": a new row through the member's dialog; the list is read again afterwards.
    void BtAddClick();

    QAction* N1;

protected:
    MoneyBasePicker(MoneyBaseKind kind, QWidget* parent);
    virtual std::unique_ptr<MoneyBaseEdit> CreateEditDialog() = 0;
    // Whether a row is offered at all, whatever is typed.
    virtual bool Offers(db::DataSet&) const { return true; }

private:
    const MoneyBaseMember& m_member;
};

} // namespace money
