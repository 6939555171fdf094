#pragma once
// The dialog of one cash or bank account "期初现金银行": its name (its code) and its opening
// balance, on the data set the caller hands over (the list's rows, or a fresh query from the
// account picker). A new account gets its running balance row; a changed opening balance moves
// the running balance by the difference; a rename is carried into every stored bill and ledger
// row; all of it in the save's one transaction. A name another account has is refused, for a
// new account and a renamed one alike.

#include "framework/bases/uBaseDataEdit.h"

class QGroupBox;

namespace ui
{
class DBEdit;
}

namespace money
{

class TFrmAccountDataEdit : public framework::TFrmBaseDataEdit
{
    Q_OBJECT
public:
    explicit TFrmAccountDataEdit(QWidget* parent = nullptr);

    // The name the account had when the dialog opened; empty when adding.
    QString OldName;

    void FormShow() override;
    // Leaving the name box.
    void EditCodeExit();
    bool CheckBeforeSave() override;
    void UpdateRelated() override;
    void BtSaveAddClick() override;

    QGroupBox* GroupBox1;
    ui::DBEdit* EditCode;
    ui::DBEdit* EditSum;

private:
    db::Field& Field(const char* name) const;
    QString TypedName() const;
};

} // namespace money
