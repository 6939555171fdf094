#pragma once
// The base of the edit dialogs of the money base data (expense items, summary texts, income and
// expenditure types, currencies): one row of the list's data set, whose name is its code. A name
// that another row already has is refused when the name box is left and again at the save, for
// a new row and a renamed one alike; the member's required fields are checked before the save.

#include "framework/bases/uBaseDataEdit.h"
#include "money/basedata/MoneyBaseData.h"

namespace ui
{
class DBEdit;
class DBComboBox;
} // namespace ui

namespace money
{

class MoneyBaseEdit : public framework::TFrmBaseDataEdit
{
    Q_OBJECT
public:
    // The name the row had when editing began; empty while adding.
    QString OldName;

    void FormShow() override;
    bool CheckBeforeSave() override;
    void BtSaveAddClick() override;
    // Leaving the name box.
    void EditCodeExit();

    ui::DBEdit* EditCode;
    ui::DBComboBox* CbxType = nullptr; // the members with a type
    ui::DBEdit* EditRate = nullptr;    // currencies

protected:
    MoneyBaseEdit(MoneyBaseKind kind, QWidget* parent);
    const MoneyBaseMember& Member() const { return m_member; }
    QString FieldText(const char* name) const;

private:
    const MoneyBaseMember& m_member;
};

} // namespace money
