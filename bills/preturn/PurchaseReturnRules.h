#pragma once
// What saving, editing and deleting a purchase return writes, as the hooks of the goods-bill save
// (BillStore): the master row; the goods leaving stock at the line's own cost with a negative
// "进货退货" row on the in side of the goods ledger; the fall of the supplier's debt ("进货退货"
// money-ledger row); the refund as a negative payment bill "FK" (GoodsPay "退货" with its
// DetailPay allocation), its "进货退货收款" row and the account balance; and the returned
// quantity, amount and cost on the source purchase lines. And the undo of all of it.
//
// What it keeps true:
// - Every write runs inside the store's transaction; any error reaches the store, which rolls
//   everything back. Values reach SQL only as bound parameters.
// - A return line knows its source purchase line by that line's Id (DetailGsInT.InLineId), which
//   stays when the purchase bill is edited. The returned figures on the source line are sums over
//   every return: a save adds the line's own, an edit or a delete takes back exactly what the
//   stored line added. A line without a source Id is matched once, at its first save, to the
//   first line of its goods on the purchase bill with something left to return (the sales
//   return's rule, FirstOpenLine), and keeps that Id from then on.
// - An edit that drops the refund deletes its rows and clears FundBillNo and AccountNo, so a
//   later edit that refunds again makes new rows instead of updating rows that are gone.
// - Service goods ("服务/劳务") never touch stock or the goods ledger; neither does any line while
//   the set posts only at the audit (Ischeck). The money effects are written all the same.
// - A return that payments settle is not deleted, keeps its supplier and is not lowered below
//   what they settled (SettledBill).

#include "bills/base/BillHooks.h"

#include <QDate>
#include <QList>

namespace bills {

// The return's header as the window holds it when the save starts.
struct PurchaseReturnHeader {
    QDate Dates;
    QString Supplier;
    QString SupplierName;
    QString Clerk;
    QString ClerkName;
    QString OriginalNo;
    QString BillInno;    // the source purchase bill as typed
    QString FormType;
    QString Department;
    QString Remark;
    QString DecSumText;  // discount as typed
    QString PayText;     // refund as typed
    QString AccountNo;
    double TotalSum = 0; // the lines' amount total
    QString StorageNo;   // the header storage: lines without one take it
    QString StorageName;
    QString CurrentGoodsName; // the goods of the line under the cursor, for the ledger text
};

// A stock row the save creates first (the cost price the clerk gave for goods that had none).
struct PendingStockRow {
    QString GoodsId;
    QString StorageNo;
    double CostPrice = 0;
};

class PurchaseReturnRules : public BillHooks {
public:
    PurchaseReturnHeader Header;
    // Filled by the checks, written inside the save before any line.
    QList<PendingStockRow> PendingStockRows;

    void WriteMaster(BillWrite& w) override;
    void WriteLine(BillWrite& w, BillRecord& line) override;
    void DeleteMoneyRecords(BillWrite& w) override;
    void ReverseLine(BillWrite& w, const BillRecord& storedLine) override;
    bool PostLineStock(BillWrite& w, BillRecord& line) override;
    bool UndoLineStock(BillWrite& w, const BillRecord& storedLine) override;
    void UndoLineBookkeeping(BillWrite& w, const BillRecord& storedLine) override;

    double Refund() const;
    double Discount() const;
    // The source purchase bill as stored: trimmed, upper case.
    QString SourceBill() const { return Header.BillInno.trimmed().toUpper(); }

    // GoodsPay.PayType of a purchase return's refund.
    static const QString RefundType;     // "退货"
    static const QString LedgerType;     // "进货退货"
    static const QString RefundLedgerType; // "进货退货收款"
    static const QString VatInvoice;     // "增值税发票"
    // The column of DetailGsInT holding the Id of the purchase line a return line came from.
    static const QString SourceLineColumn; // "InLineId"

private:
    void writeLedgerRows(BillWrite& w, const QString& refundNo);
    void markSourceLine(BillWrite& w, const QVariant& sourceId, double sign, double qty, double sums, double cost);
};

} // namespace bills
