#pragma once
// What saving, editing and deleting a sales return writes, as the hooks of the goods-bill save
// (BillStore): the master row; the goods coming back into stock at the storage's current cost
// with a negated "销售退货" row on the out side of the goods ledger; the fall of the client's debt
// ("销售退货" money-ledger row); the refund as a negative receipt "SK" (GoodsGet "退货" with its
// DetailGet line), its "销售退货付款" row and the account balance; and the returned quantity,
// amount and cost on the source sales lines. And the undo of all of it.
//
// What it keeps true:
// - Every write runs inside the store's transaction; any error reaches the store, which rolls
//   everything back. Values reach SQL only as bound parameters.
// - A return line knows its source sales line by that line's Id (DetailGsOutT.OutLineId): the
//   sales bill's save updates a line that stays on the bill in place, so the Id outlives an edit
//   of the sales bill. A line typed by hand is matched once, at its first save, to the first line
//   of its goods on the sales bill with something left to return, and keeps that Id.
// - The returned figures on a source line are sums over every return: a save adds the line's
//   own, an edit or a delete takes back exactly what the stored line added.
// - Stored lines are undone by the stored return's own IsRk, not by today's setting.
// - Service goods ("服务/劳务") never touch stock or the goods ledger; neither does any line while
//   the set posts only at the audit (Ischeck). The money effects and the returned figures are
//   written all the same.
// - A cost price entered for goods without a stock row becomes that row inside the save.
// - A return that receipts settle is not deleted, keeps its client and is not lowered below what
//   they settled (SettledBill).

#include "bills/base/BillHooks.h"
#include "sales/SalesChecks.h"

#include <QDate>

namespace sales {

// The return's header as the window holds it when the save starts.
struct SalesReturnHeader {
    QDate Dates;
    QString Client;
    QString ClientName;
    QString Clerk;
    QString ClerkName;
    QString OriginalNo;
    QString BillOutNo;   // the source sales bill as typed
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

class SalesReturnRules : public bills::BillHooks {
public:
    SalesReturnHeader Header;
    // Cost prices entered by the checks for goods without a stock row.
    PendingCostPrices CostPrices;

    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void DeleteMoneyRecords(bills::BillWrite& w) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    bool PostLineStock(bills::BillWrite& w, bills::BillRecord& line) override;
    bool UndoLineStock(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    void UndoLineBookkeeping(bills::BillWrite& w, const bills::BillRecord& storedLine) override;

    double Refund() const;
    double Discount() const;
    // The source sales bill as stored: trimmed, upper case.
    QString SourceBill() const { return Header.BillOutNo.trimmed().toUpper(); }

    static const QString LedgerType;       // "销售退货"
    static const QString RefundLedgerType; // "销售退货付款"
    // The column of DetailGsOutT holding the Id of the sales line a return line came from.
    static const QString SourceLineColumn; // "OutLineId"

private:
    void writeLedgerRows(bills::BillWrite& w, const QString& refundNo);
};

} // namespace sales
