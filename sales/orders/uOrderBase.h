#pragma once
// What the purchase order "采购订单" and the sales order "销售订单" share: the goods-bill base with
// the order header (partner, date, salesman, department, ticket number, storage, delivery date
// and place, remark), the footer of tax total, the money paid or received on the order and its
// account, the trade-line arithmetic, the reference prices, the partner's card and the stock
// caption. The two windows differ only in their side (OrderSide), their partner, default price,
// card and conversions.
//
// What it keeps true:
// - Orders move no stock: the lines' arithmetic follows TradeLineMath and their save writes the
//   lines and, through OrderRules, the money of the order inside the base's one transaction.
// - The header is what the save takes: it is copied into the rules only after the checks passed.
// - The stock caption of a line is the goods' stock summed over every storage.
// - BeQuantity (what bills have delivered) is never typed: a copied order starts at 0.

#include "bills/base/uMDIBaseBill.h"
#include "sales/orders/OrderRules.h"

class QDateEdit;
class QToolButton;

namespace bills {
class TMyEdit;
}

namespace sales {

class TFrmOrderBase : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    TFrmOrderBase(const OrderSide& side, QWidget* parent = nullptr);
    ~TFrmOrderBase() override;

    // Header.
    QDateEdit* DateTime;
    bills::TMyEdit* EditPartner; // supplier or client
    bills::TMyEdit* EditOperationer;
    QLineEdit* EditDept;
    QLineEdit* EditOriginal;
    bills::TMyEdit* EditStorage;
    QDateEdit* DateGive;
    QLineEdit* EditPlace;
    QLineEdit* EditRemark;
    QToolButton* SpeedButton1; // salesman
    QToolButton* SpeedButton2; // supplier or client
    QToolButton* StorageButton;
    QToolButton* SpeedButton4; // account
    QToolButton* SpeedButton6; // department
    // Footer.
    QLineEdit* Edit3;
    QLineEdit* EditPay;
    QPushButton* BtAllPay;
    QLineEdit* EditAccount;
    // Buttons.
    QPushButton* CardButton;
    QPushButton* Btprice;

    OrderRules Rules;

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
    void BtAllPayClick();
    void BtpriceClick();
    void PartnerPickerClick();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void StorageButtonClick();
    void EditStorageExit();
    void EditAccountExit();
    void PopupMenu4Popup();
    // The partner's card: "供应商资料" or "客户资料".
    virtual void ShowPartnerCard() = 0;

    // Field handlers of the lines.
    void AdoqBillDltQuantitySetText(db::Field& field, const QString& text);
    void AdoqBillDltSumsSetText(db::Field& field, const QString& text);
    void AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text);
    void AdoqBillDltStorageNoSetText(db::Field& field, const QString& text);

    // The goods' stock summed over every storage, rounded to QuantDeci.
    static double StockOverStorages(const QString& goodsId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Adds a button to the button row before "复制".
    QPushButton* AddButton(const QString& text, const QString& hint);
    // The start of a conversion into a new bill of `targetModule`: the add right there, a stored
    // order (else "单号不存在,请先保存!"), then this window closed. Returns the order's number;
    // empty: the conversion stops with nothing changed.
    QString BeginConversion(const QString& targetModule);

private:
    void clearHeader();
    void takeHeader();
    void focusNext(QWidget* from, bool forward = true);
    const OrderSide& m_side;
};

} // namespace sales
