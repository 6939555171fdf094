#pragma once
// The sales bill window "销售出仓单" (module FrmBillOut): goods sold to one client leave stock.
// It is the goods-bill base with the sales header (client, date, salesman, storage, invoice
// number and kind, payment days, delivery address, whole-bill discount, department, remark), the
// client's debt hint, the footer of tax total, amount discount, money taken at once and its
// account, and the sales dialogs (open sales-order lines, recipes, receipts of the bill,
// reference prices, the account picker, the sales history).
//
// What it keeps true:
// - Line amounts follow TradeLineMath whichever field the clerk typed; default prices follow
//   SalesDefaultPrice; the checks of CheckSalesBill run before the save's transaction, and the
//   save, edit and delete write through SalesBillRules inside the base's one transaction.
// - The header is what the save takes: it is copied into the rules only after the checks passed.
// - The sales history is a window of a higher subsystem: it is reached only through the opener
//   the program hands in (SalesHistoryOpener), never linked from here.

#include "bills/base/uMDIBaseBill.h"
#include "sales/SalesBillRules.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QToolButton;

namespace bills {
class TMyEdit;
}

namespace sales {

// What the sales history needs: the WHERE condition over QueryOutDlt, the date caption and the
// caption text. The composition root sets it; without one the button tells the user nothing opens.
struct SalesHistoryRequest {
    db::Condition Where;
    QString DateCaption;
    QString CaptionText;
};
using SalesHistoryOpener = std::function<void(const SalesHistoryRequest&)>;
void SetSalesHistoryOpener(SalesHistoryOpener opener);
const SalesHistoryOpener& CurrentSalesHistoryOpener();

class TFrmBillOut : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    explicit TFrmBillOut(QWidget* parent = nullptr);
    ~TFrmBillOut() override;

    // Header.
    QDateEdit* DateTime;
    bills::TMyEdit* EditClient;
    bills::TMyEdit* EditOperationer;
    bills::TMyEdit* EditStorage;
    QLineEdit* EditOriginal;
    QLineEdit* EditLimitDay;
    QComboBox* CmbPiao;
    QLineEdit* EditDeliAddr;
    QLineEdit* EditZhe;
    QLineEdit* EditDept;
    QLineEdit* EditRemark;
    QLabel* lbqk;
    QToolButton* SpeedButton1; // salesman
    QToolButton* SpeedButton2; // client
    QToolButton* SpeedButton3; // storage
    QToolButton* SpeedButton4; // account
    QToolButton* SpeedButton5; // department
    // Footer.
    QLineEdit* Edit3;
    QLineEdit* EditDecSum;
    QLineEdit* EditPay;
    QPushButton* BtAllPay;
    QLineEdit* EditAccount;
    // Buttons.
    QPushButton* BtGetProc;
    QPushButton* BtData;
    QPushButton* Btprice;
    QPushButton* BtGetMix;

    double ClientDebt = 0;
    SalesBillRules Rules;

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
    void BtGetMixClick();
    void BtGetProcClick();
    void BtDataClick();
    void BtAllPayClick();
    void BtpriceClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void EditClientExit();
    void EditStorageExit();
    void EditAccountExit();
    void EditZheExit();
    void DBSumList1SumListChanged();
    void PopupMenu4Popup();
    void DBGrid1ColExit(const QString& column);

    // Field handlers of the lines.
    void AdoqBillDltQuantitySetText(db::Field& field, const QString& text);
    void AdoqBillDltPriceSetText(db::Field& field, const QString& text);
    void AdoqBillDltSumsSetText(db::Field& field, const QString& text);
    void AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text);
    void AdoqBillDltStorageNoSetText(db::Field& field, const QString& text);

    // Appends a line with the given fields and runs the quantity rule on it.
    void AppendLine(const bills::BillRecord& values);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearHeader();
    void takeHeader();
    bool lookupOrPick(bills::TMyEdit* edit, void (TFrmBillOut::*picker)());
    void focusNext(QWidget* from, bool forward = true);
    QString lineText(const char* field) const;
    double lineNumber(const char* field) const;
};

} // namespace sales
