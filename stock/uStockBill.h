#pragma once
// The window of every stock bill (transfer, other issue and receipt, material issue and return):
// the goods-bill base with a stock bill's header (date, the storage or the out and in storages,
// the type where the kind has one, paper number, staff, department, remark), the line
// arithmetic of price, quantity and second unit, the stock warning and caption of the quantity
// column, and for the material issue the lines loaded from a recipe. What differs between the
// kinds comes from their StockBillKind row; the five windows are this one with their row.
//
// What it keeps true:
// - The checks of StockBillChecks run before the save's transaction and the save, edit and delete
//   write through StockBillRules inside it; the header is copied into the rules only after the
//   checks passed, and a cost price they asked for is written by the save itself.
// - A transfer's lines take the header's storages at the save; another kind's lines without a
//   storage take the header's.
// - A red reversal bill is shown and printed but never edited, copied or deleted.

#include "bills/base/uMDIBaseBill.h"
#include "stock/StockBillRules.h"

class QComboBox;
class QDateEdit;
class QToolButton;

namespace bills {
class TMyEdit;
}

namespace stock {

class TFrmStockBill : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    TFrmStockBill(const StockBillKind& kind, QWidget* parent = nullptr);
    ~TFrmStockBill() override;

    const StockBillKind& Kind;

    // Header.
    QDateEdit* DateTime;
    QComboBox* EditType = nullptr;         // kinds with a type only
    bills::TMyEdit* EditStorage;           // "仓  库:" / the transfer's "调出仓:"
    bills::TMyEdit* EditStorageIn = nullptr; // the transfer's "调入仓:"
    QLineEdit* EditOriginal;
    bills::TMyEdit* EditClerk;
    QLineEdit* EditDept;
    QLineEdit* EditRemark;
    QToolButton* SpeedButton3;             // storage (out storage)
    QToolButton* SpeedButton1 = nullptr;   // in storage
    QToolButton* SpeedButton2;             // staff
    QToolButton* SpeedButton4;             // department
    QLabel* LbAmountTotal = nullptr;       // "金额合计:"

    StockBillRules Rules;

    // Hooks.
    void SetupForm() override;
    void SetBrowseControls() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    bool CheckBeforeSave() override;
    bool CheckBeforeDelete() override;

    // Handlers.
    void BtAddClick() override;
    void BtEditClick() override;
    void BtSaveClick() override;
    void BtCopyClick() override;
    void BtFindClick() override;
    void BtOrderClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void EditStorageExit();
    void PopupMenu4Popup();
    // Leaving a column of the lines: the stock warning of the quantity.
    void DBGrid1ColExit(const QString& fieldName);

    // Field handlers of the lines.
    void AdoqBillDltQuantitySetText(db::Field& field, const QString& text);
    void AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text);
    void AdoqBillDltStorageNoSetText(db::Field& field, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearHeader();
    void takeHeader();
    void focusFirst();
    void focusNext(QWidget* from, bool forward = true);
    QList<QWidget*> headerOrder() const;
};

} // namespace stock
