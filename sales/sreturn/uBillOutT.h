#pragma once
// The sales return window "销售退货单" (module FrmBillOutT): goods a client sends back. It is the
// goods-bill base with the return's header (client, date, voucher number, invoice kind,
// salesman, department, the storage taking the goods back, the source sales bill, remark), the
// footer of tax total, discount, refund paid now and its account, the take-over of lines from a
// stored sales bill (TFrmFindOutBill, "调销售单(&O)") and the client card.
//
// What it keeps true:
// - Line amounts follow the trade-line arithmetic whichever field the clerk typed, and new lines
//   take the sales default price; the checks of CheckSalesReturn run before the save's
//   transaction, and a cost price they ask for is written by the save itself, inside it.
// - The save, edit and delete write through SalesReturnRules inside the base's transaction; the
//   header is copied into the rules only after the checks passed.
// - A red reversal bill is shown and printed but never edited or copied.

#include "bills/base/uMDIBaseBill.h"
#include "sales/sreturn/SalesReturnRules.h"

class QComboBox;
class QDateEdit;
class QToolButton;

namespace bills {
class TMyEdit;
}

namespace sales {

class TFrmBillOutT : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillOutT(QWidget* parent = nullptr);
    ~TFrmBillOutT() override;

    // Header.
    QDateEdit* DateTime;
    bills::TMyEdit* EditClient;
    bills::TMyEdit* EditOperationer;
    QLineEdit* EditDept;
    QLineEdit* EditOriginal;
    bills::TMyEdit* EditStorage;
    QLineEdit* EditOutNo;
    QComboBox* CmbPiao;
    QLineEdit* EditRemark;
    QToolButton* SpeedButton1; // salesman
    QToolButton* SpeedButton2; // client
    QToolButton* SpeedButton3; // storage
    QToolButton* SpeedButton4; // refund account
    QToolButton* SpeedButton5; // department
    // Footer.
    QLineEdit* Edit3;
    QLineEdit* EditDecSum;
    QLineEdit* EditPay;
    QPushButton* BtAllPay;
    QLineEdit* EditAccount;
    // Buttons.
    QPushButton* BtData;

    SalesReturnRules Rules;

    // Hooks.
    void SetupForm() override;
    void SetBrowseControls() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    bool CheckBeforeSave() override;
    bool CheckBeforeDelete() override { return true; }

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    void BtCopyClick() override;
    void BtFindClick() override;
    void BtOrderClick();
    void BtAllPayClick();
    void BtDataClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void EditStorageExit();
    void EditAccountExit();
    void DBSumList1SumListChanged();
    void PopupMenu4Popup();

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
    // Enter in a header edit: its lookup (or picker) and the next control.
    void headerEnter(QWidget* w);
    void focusNext(QWidget* from, bool forward = true);
};

} // namespace sales
