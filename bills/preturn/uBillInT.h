#pragma once
// The purchase return window "进货退货单" (module FrmBillInT): goods sent back to a supplier. It
// is the goods-bill base with the return's header (supplier, date, clerk, department, paper
// number, the storage the goods leave, the source purchase bill, invoice kind, remark), the
// footer of tax total, discount, refund received now and its account, the take-over of lines
// from a stored purchase bill (TFrmFindInBill) and the supplier card.
//
// What it keeps true:
// - Line amounts follow the purchase line arithmetic (without freight) whichever field the clerk
//   typed; the checks of PurchaseReturnChecks run before the save's transaction, and a cost price
//   they ask for is written by the save itself, inside its transaction.
// - The save, edit and delete write through PurchaseReturnRules inside the base's transaction;
//   the header is copied into the rules only after the checks passed.
// - A red reversal bill is shown and printed but never edited, copied or deleted.

#include "bills/base/uMDIBaseBill.h"
#include "bills/preturn/PurchaseReturnRules.h"

class QComboBox;
class QDateEdit;
class QToolButton;

namespace bills {

class TMyEdit;

class TFrmBillInT : public TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillInT(QWidget* parent = nullptr);
    ~TFrmBillInT() override;

    // Header.
    QDateEdit* DateTime;
    TMyEdit* EditSupplier;
    TMyEdit* EditOperationer;
    QLineEdit* EditDept;
    QLineEdit* EditOriginal;
    TMyEdit* EditStorage;
    QLineEdit* EditInno;
    QComboBox* CmbPiao;
    QLineEdit* EditRemark;
    QToolButton* SpeedButton1; // clerk
    QToolButton* SpeedButton2; // supplier
    QToolButton* SpeedButton3; // storage
    QToolButton* SpeedButton4; // account
    QToolButton* SpeedButton6; // department
    // Footer.
    QLineEdit* Edit3;
    QLineEdit* EditDecSum;
    QLineEdit* EditPay;
    QPushButton* BtAllPay;
    QLineEdit* EditAccount;
    // Buttons.
    QPushButton* BtData;

    PurchaseReturnRules Rules;

    // Hooks.
    void SetupForm() override;
    void SetBrowseControls() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    bool CheckBeforeSave() override;

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    void BtCopyClick() override;
    void BtOrderClick();
    void BtAllPayClick();
    void BtDataClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void EditStorageExit();
    void EditAccountExit();
    void DBSumList1SumListChanged();
    void PopupMenu4Popup();
    // Leaving the quantity column: the stock warning of the line.
    void DBGrid1ColExit(const QString& fieldName);

    // Field handlers of the lines.
    void AdoqBillDltQuantitySetText(db::Field& field, const QString& text);
    void AdoqBillDltSumsSetText(db::Field& field, const QString& text);
    void AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text);
    void AdoqBillDltStorageNoSetText(db::Field& field, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearHeader();
    void takeHeader();
    void recomputeCurrentLine(bool quantityEntered);
    bool lookupOrPick(TMyEdit* edit, const QString& sql, void (TFrmBillInT::*picker)());
    void focusNext(QWidget* from, bool forward = true);
    QString lineText(const char* field) const;
};

} // namespace bills
