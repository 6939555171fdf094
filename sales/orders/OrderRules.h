#pragma once
// What saving and deleting a purchase or sales order writes, as the hooks of the goods-bill save
// (BillStore): the order's master fields and the money paid or received on it. Orders move no
// stock and write no goods ledger; the only money is the prepayment ("预付订金", a GoodsPay row
// "预付款" numbered "FK") or the advance ("预收订金", a GoodsGet row "预收款" numbered "SK"),
// with its ledger row "进货订货" / "销售订货" and the account's balance.
//
// What it keeps true:
// - The money record lives as long as the order holds money: made by the first save with money,
//   rewritten by each later save, removed by a save with 0 and by the delete, always inside the
//   store's one transaction, so a failure leaves record, ledger and balance as they were.
// - An edit first gives the stored account back what the stored order moved (read from the
//   stored row, never from the screen), then moves the new amount on the new account.
// - The sales order changes its receipt's PaySum by the difference between the new and the
//   stored advance, so a change another window made to that receipt survives the edit; the
//   purchase order sets its payment's PaySum outright.
// - Values reach SQL only as bound parameters.

#include "bills/base/BillHooks.h"

#include <QDate>

namespace sales {

// What differs between the purchase order and the sales order.
struct OrderSide {
    QString MasterTable;   // GoodsInOrder / GoodsOutOrder
    QString DetailTable;   // DetailInOrder / DetailOutOrder
    QString PartnerColumn; // Supplier / Client
    QString MoneyTable;    // GoodsPay / GoodsGet
    QString MoneyPrefix;   // FK / SK
    QString PayType;       // 预付款 / 预收款
    QString OpType;        // 进货订货 / 销售订货
    bool Receives = false; // the sales order: money comes in
};
const OrderSide& PurchaseOrderSide();
const OrderSide& SalesOrderSide();

// The order's header as the window holds it when the save starts.
struct OrderHeader {
    QDate Dates;
    QString Partner; // supplier or client code
    QString PartnerName;
    QString Clerk;
    QString ClerkName;
    QString OriginalNo;
    QDate GiveDate;
    QString GivePlace;
    QString Department;
    QString Remark;
    QString PayText; // prepayment or advance as typed; empty: 0
    QString AccountNo;
    double TotalSum = 0;
};

class OrderRules : public bills::BillHooks {
public:
    explicit OrderRules(const OrderSide& side);

    const OrderSide& Side;
    OrderHeader Header;

    void WriteMaster(bills::BillWrite& w) override;
    void DeleteMoneyRecords(bills::BillWrite& w) override;

    double Payment() const;

private:
    // The money record of a new prepayment or advance; returns its number.
    QString insertMoneyRecord(bills::BillWrite& w, double pay);
    void writeLedger(bills::BillWrite& w, const QString& moneyNo, double pay);
    void deleteLedger(bills::BillWrite& w, const QString& moneyNo);
    void moveBalance(bills::BillWrite& w, const QString& account, double amount, bool giveBack);
};

// The closed-month rule of orders: an order whose money is (new) or was (stored) not 0 may not
// be written in a closed month, since its money moves the ledger and an account in that month.
// `storedNumber` empty: a new order. True when refused (the user has been told).
bool RefuseOrderMoneyInClosedMonth(db::Connection& connection, const OrderSide& side, const QString& storedNumber,
                                   const QDate& dates, double pay);

} // namespace sales
