#pragma once
// The partner dialog "客户": adds and edits clients and suppliers on the data set its caller
// hands over. It proposes codes, refuses a missing, too long or duplicate code, keeps the
// search codes of the name and the opening-balance date, and when a code is changed rewrites
// it on every bill, ledger row and price memory that stores it, inside the save's transaction.

#include "framework/basedata/CodedDataEdit.h"

class QLineEdit;
class QToolButton;

namespace framework
{

class TFrmClientDataEdit : public CodedDataEdit
{
    Q_OBJECT
public:
    explicit TFrmClientDataEdit(QWidget* parent = nullptr);

    QString PresetSortKey;
    QString PresetSortName;
    // The category box shows the name and keeps the key.
    QString SortKey;

    void FormShow() override;
    void UpdateRelated() override;
    void BtSaveAddClick() override;
    void DBNavigator1Click() override;
    // The category button (also numeric-keypad "+" or F5 in the category box).
    void SpeedButton2Click();
    void EditFirstOweExit();
    void EditBeliveSumExit();
    void EditRemarksDblClick();

    ui::DBEdit* EditCode;
    ui::DBEdit* EditName;
    ui::DBEdit* EditContact;
    ui::DBEdit* EditTel;
    ui::DBEdit* EditHTel;
    ui::DBEdit* EditFax;
    ui::DBEdit* EditQQ;
    ui::DBEdit* EditAddr;
    ui::DBEdit* EditPostCode;
    QLineEdit* EditSort;
    QToolButton* SpeedButton2;
    ui::DBCheckBox* ChkClient;
    ui::DBCheckBox* ChkSupplier;
    ui::DBEdit* EditEmail;
    ui::DBEdit* EditItlAdd;
    ui::DBEdit* EditBank;
    ui::DBEdit* EditBankNo;
    ui::DBEdit* EditTaxNo;
    ui::DBEdit* EditFirstOwe;
    ui::DBEdit* EditSFirstOwe;
    ui::DBEdit* EditBeliveSum;
    ui::DBMemo* EditRemarks;
    ui::DBCheckBox* ChkStop;
    ui::DBComboBox* CbxSelPrice;
    ui::DBEdit* EditOutPricexs;
    ui::DBComboBox* CbxSelInPrice;
    ui::DBEdit* EditInPricexs;
    QCheckBox* ChkCopy;

private:
    void SetSort(const QString& key, const QString& name);
    // Opening balances of a partner that existed before a month was closed stay as they are.
    void LockOpeningBalances();
};

} // namespace framework
