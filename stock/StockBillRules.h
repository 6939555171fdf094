#pragma once
// What saving, editing and deleting a stock bill writes, as the hooks of the goods-bill save
// (BillStore), for every kind of StockBillKind: the header fields of the master row; each line
// posted to stock and written to the goods ledger; the undo of a stored line. Issues and
// receipts move stock at the storage's moving-average cost through TVLExportStock (a finished-
// product receipt at the cost typed on its line, by moving average); a transfer
// takes its lines out of the out storage at that storage's cost and brings them into the in
// storage at the line amount, on the stock rows directly (TransferStock).
//
// What it keeps true:
// - Every write runs inside the store's transaction on its connection; any error reaches the
//   store, which rolls everything back. Values reach SQL only as bound parameters.
// - The cost a line moved with is written back into its CostPrice and CostSum, and its undo
//   takes back exactly that cost. A stored line of an edited issue or receipt that already
//   carries a cost keeps it; a new line takes the stock's current cost.
// - Lines move stock only while the set posts at saving (BillWrite::PostsNow); a stored line is
//   undone only when the stored bill moved stock (BillWrite::StoredPosted), whatever the
//   account setting says today.
// - Stock rows the checks asked a cost price for are created inside the save, before any line.

#include "bills/base/BillHooks.h"
#include "stock/StockBillKind.h"
#include "stock/TransferStock.h"

#include <QDate>
#include <QList>

namespace stock {

// The header of a stock bill as the window holds it when the save starts.
struct StockBillHeader {
    QDate Dates;
    QString Type;        // TypeOut / TypeIn of the kinds that have one
    QString OriginalNo;
    QString Clerk;
    QString ClerkName;
    QString Department;
    QString Remark;
    double TotalSum = 0;
    QString StorageNo;   // the header storage; the out storage of a transfer
    QString StorageName;
    QString StorageNo2;  // the in storage of a transfer
    QString StorageName2;
};

// A stock row the save creates first, with the cost price the clerk gave for goods that had none.
struct PendingStockRow {
    QString GoodsId;
    QString StorageNo;
    double CostPrice = 0;
};

// The pending rows, each an empty stock row at its cost price (a row that exists by now is left
// as it is); inside the save's transaction, so that a refused or failed save leaves none behind.
void WritePendingStockRows(db::Connection& connection, const QList<PendingStockRow>& rows);

// The stored lines of bill `billNo` in the line table `table`, in their order on the bill.
QList<bills::BillRecord> StoredLines(db::Connection& connection, const QString& table, const QString& billNo);

class StockBillRules : public bills::BillHooks {
public:
    explicit StockBillRules(const StockBillKind& kind) : Kind(kind) {}

    const StockBillKind& Kind;
    StockBillHeader Header;
    QList<PendingStockRow> PendingStockRows;

    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    bool PostLineStock(bills::BillWrite& w, bills::BillRecord& line) override;
    bool UndoLineStock(bills::BillWrite& w, const bills::BillRecord& storedLine) override;

private:
    void postIssueOrReceipt(bills::BillWrite& w, bills::BillRecord& line);
    void postTransfer(bills::BillWrite& w, bills::BillRecord& line);
    QString brief(const QString& open, const QString& goodsName, const QString& storageName) const;

    TransferStock m_transfer;
};

} // namespace stock
