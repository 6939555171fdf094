#pragma once
// What saving, editing and deleting an assembly or disassembly bill writes, as the hooks of the
// goods-bill save (BillStore), and the checks it passes first. The lower grid's in-lines
// (DetailComb2) enter their storage by moving average at their own amount ("组拆入仓"); the
// upper grid's out-lines (DetailComb1) then leave theirs at the stock's cost ("组拆出仓").
//
// What it keeps true:
// - The bill moves stock at every save whatever the account setting Ischeck says, so its undo
//   on edit and delete never asks its stock flag; the flag is not written.
// - Every write runs inside the store's transaction; a cost price the checks asked for goods
//   without a stock row is written there too, so a refused or failed save leaves no row.
// - An edit takes the stored in-lines out at their stored cost and puts the stored out-lines
//   back at theirs; a stored out-line still on the bill goes out again at its stored cost price,
//   a new one at the stock's current cost. A delete takes the in-lines out at their amount.
// - A line without a storage takes the header's (out storage above, in storage below); an undo
//   into a missing stock row recreates it from zero.
// - The checks compare stock with the sum of the bill's quantities per goods item and storage,
//   the stored bill's own quantities given back first; nothing is written by them.

#include "bills/base/BillHooks.h"
#include "stock/StockBillChecks.h"
#include "stock/TransferStock.h"

#include <QDate>
#include <QList>

namespace db {
class Connection;
}

namespace stock {

struct CombBillHeader {
    QDate Dates;
    QString OriginalNo;
    QString Clerk;
    QString ClerkName;
    QString Department;
    QString Remark;
    QString StorageOut;   // the header's out storage: the default of the out-lines
    QString StorageIn;    // the header's in storage: the default of the in-lines
    double TotalInSum = 0;
    double TotalOutSum = 0;
};

// The line tables of the two grids.
extern const QString kCombOutTable; // "DetailComb1", the upper grid
extern const QString kCombInTable;  // "DetailComb2", the lower grid

class CombBillRules : public bills::BillHooks {
public:
    CombBillHeader Header;
    QList<PendingStockRow> PendingStockRows;

    bool AlwaysPostsStock() const override { return true; }
    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void DeleteMoneyRecords(bills::BillWrite& w) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;

private:
    void postIn(bills::BillWrite& w, bills::BillRecord& line);
    void postOut(bills::BillWrite& w, bills::BillRecord& line);
    void putOutLineBack(bills::BillWrite& w, const bills::BillRecord& stored);
    void ledger(bills::BillWrite& w, const bills::BillRecord& line, bool in);

    TransferStock m_stock;
};

struct CombBillCheckInput {
    QDate Dates;
    QString StorageOutText; // the header storages as shown
    QString StorageInText;
    QString StoredBillNo;   // the stored bill being edited; empty for a new one
    QList<bills::BillRecord> OutLines; // the upper grid, storages filled in
    QList<bills::BillRecord> InLines;  // the lower grid, storages filled in
};

// True when the bill may be saved; `pending` receives the stock rows to create.
bool CheckCombBill(db::Connection& connection, const CombBillCheckInput& in, const AskCostPrice& askCost,
                   QList<PendingStockRow>& pending);
// True when the stored bill may be deleted: with negative stock not allowed, what its in-lines
// brought must still be there (less what its out-lines give back).
bool CheckCombBillDelete(db::Connection& connection, const QString& billNo);

} // namespace stock
