#pragma once
// The purchase bill window "采购入仓单" (module FrmBillIn): goods bought from one supplier are
// received into stock. It is the goods-bill base with the purchase header (supplier, date, clerk,
// department, storage, invoice number and type, whole-bill discount, remark), the footer of tax
// total, reduction, payment at once and account, the supplier's outstanding balance, and the
// purchase dialogs (open order lines, payments of the bill, supplier card, reference prices).
//
// What it keeps true:
// - Line prices follow PurchasePricing whichever field the clerk typed; the checks of
//   PurchaseChecks run before the save's transaction; the save, edit and delete write through
//   PurchaseBillRules inside the base's one transaction.
// - The header is what the save takes: it is copied into the rules only after the checks passed.

#include "bills/base/uMDIBaseBill.h"
#include "bills/purchase/PurchaseBillRules.h"

class QComboBox;
class QDateEdit;
class QToolButton;

namespace bills {

class TMyEdit;

class TFrmBillIn : public TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillIn(QWidget* parent = nullptr);
    ~TFrmBillIn() override;

    // Header.
    QDateEdit* DateTime;
    TMyEdit* EditSupplier;
    TMyEdit* EditOperationer;
    QLineEdit* EditDept;
    TMyEdit* EditStorage;
    QLineEdit* EditOriginal;
    QComboBox* CmbPiao;
    QLineEdit* EditZhe;
    QLineEdit* EditRemark;
    QLabel* lbqk;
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
    QPushButton* BtPayProc;
    QPushButton* BtData;
    QPushButton* Btprice;

    // The supplier's outstanding balance worked out when the supplier was entered on a new bill.
    double SupplierOwed = 0;
    PurchaseBillRules Rules;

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
    void BtDeleteClick() override;
    void BtOrderClick();
    void BtPayProcClick();
    void BtDataClick();
    void BtpriceClick();
    void BtAllPayClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void EditSupplierExit();
    void EditStorageExit();
    void EditAccountExit();
    void EditZheExit();
    void DBSumList1SumListChanged();
    void PopupMenu4Popup();
    // Enter in the supplier, clerk and storage edits: the typed text looked up, the picker when
    // nothing matches, then the next field.
    void EditSupplierKeyDown(int key);
    void EditOperationerKeyDown(int key);
    void EditStorageKeyDown(int key);
    void EditAccountKeyDown(int key);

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
    // The arithmetic of the current line after one of its fields was entered.
    void recomputeCurrentLine(bool quantityEntered);
    // The picker of an edit when its typed text names no record; true when one was chosen.
    bool lookupOrPick(TMyEdit* edit, const QString& sql, void (TFrmBillIn::*picker)());
    // The next (or previous) header or footer field; after the remark, the grid's goods code.
    void focusNext(QWidget* from, bool forward = true);
    QString lineText(const char* field) const;
};

} // namespace bills
