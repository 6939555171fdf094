#pragma once
// What saving, editing and deleting a purchase bill writes, as the hooks of the goods-bill save
// (BillStore): the master row, the payment bill "FK" made for money paid at once (GoodsPay with
// its allocation line in DetailPay), the money-ledger rows "采购进货" and "进货付款", the account
// balance, the supplier's price memory (five deep), the goods' last purchase price, the received
// quantity of purchase-order lines, and stock at the moving average with one goods-ledger row
// "进货入仓" per line; and the undo of all of it from what was stored.
//
// What it keeps true:
// - Every write runs inside the store's transaction; any error reaches the store, which rolls
//   everything back. Values reach SQL only as bound parameters.
// - A stored bill is undone from its stored rows (lines, payment, account), never from the
//   screen, before it is written again; the payment bill keeps its number while it is paid.
// - Service goods ("服务/劳务") never touch stock or the goods ledger; while the set posts only at
//   the audit (Ischeck), neither does any line, and the money effects are written all the same.
// - A missing order line, payment row or stock row is no error: its step changes nothing
//   (a missing stock row is created by the posting).
// - A bill that purchase returns name is not deleted (the returns go first), so no return is
//   left answering a line that is gone.
// - A bill that payments settle is not deleted, keeps its supplier and is not lowered below what
//   they settled (SettledBill), so no payment settles a bill that is gone or another supplier's.

#include "bills/base/BillHooks.h"

#include <QDate>
#include <memory>

namespace bills {

// The bill's header as the window holds it when the save starts.
struct PurchaseHeader {
    QDate Dates;
    QString Supplier;
    QString SupplierName;
    QString Clerk;
    QString ClerkName;
    QString OriginalNo;
    QString FormType;
    QString AZhe;        // whole-bill discount in percent as typed; empty: none
    QString DecSumText;  // reduction as typed
    QString PayText;     // payment as typed
    QString AccountNo;
    QString Department;
    QString Remark;
    double TotalSum = 0; // the lines' amount total
    QString StorageNo;   // the header storage: lines without one take it
    QString StorageName;
    double SupplierOwed = 0; // the supplier's balance before a new bill
    QString CurrentGoodsName; // the goods of the line under the cursor, for the ledger text
};

class PurchaseBillRules : public BillHooks {
public:
    PurchaseBillRules();
    ~PurchaseBillRules() override;

    PurchaseHeader Header;

    void WriteMaster(BillWrite& w) override;
    void WriteLine(BillWrite& w, BillRecord& line) override;
    void DeleteMoneyRecords(BillWrite& w) override;
    void ReverseLine(BillWrite& w, const BillRecord& storedLine) override;
    bool PostLineStock(BillWrite& w, BillRecord& line) override;
    bool UndoLineStock(BillWrite& w, const BillRecord& storedLine) override;
    void UndoLineBookkeeping(BillWrite& w, const BillRecord& storedLine) override;

    // The payment of the header: 0 when empty.
    double Payment() const;
    double Reduction() const;
    bool Paid() const { return Payment() != 0; }

    // GoodsPay.PayType of the payment bill a purchase bill makes for money paid at once.
    static const QString PaymentType;   // "应付款"
    static const QString VatInvoice;    // "增值税发票"

private:
    struct Plans;
    db::Statement& plan(db::Connection& connection, int which);
    void rememberPrice(BillWrite& w, const BillRecord& line);
    void addOrderQuantity(BillWrite& w, const QString& orderNo, const QString& goodsId, double quantity);
    // What the cost price of a stock row becomes when its quantity reaches exactly 0.
    struct AtZero {
        enum Kind { Keep, Take, AverageWith } kind = Keep;
        double price = 0; // the price taken, or averaged with the row's
    };
    // Moves the stock row of the goods item and storage by a quantity and a cost (both signed)
    // under the moving average; a missing row is created only when `createMissing`.
    void moveStock(BillWrite& w, const QString& goodsId, const QString& storageNo, double quantity, double costSum,
                   AtZero atZero, bool createMissing);
    void writeMoneyLedger(BillWrite& w, const QString& paymentNo);
    std::unique_ptr<Plans> m_plans;
};

} // namespace bills
